"""A Python host analysing one problem through the package, for the memory-limit step.

Exit codes: 0 when the run completed, the status of the package's EngineError when it
raised one, 75 when the interpreter could not import the package or load the library (the
limit is too tight for the host itself: nothing of the engine has run), 1 for anything else.
"""

import sys

try:
    import veldor
    from veldor import _library

    _library.library()
# The package's LibraryNotFoundError is an OSError; a shared object of numpy that cannot be
# mapped is an ImportError; the interpreter's own import machinery, short of memory, may end
# in a SystemError, or in a ValueError when its compiler builds a module's tree only in part.
# Whatever stops the import, nothing of the engine has run yet.
except Exception:
    sys.exit(75)

try:
    results = veldor.run(sys.argv[1])
    results.close()
except veldor.EngineError as error:
    sys.exit(error.status)
sys.exit(0)
