/* A Windows host as a spreadsheet or a design program calls the engine: it loads the DLL at
 * run time, looks IVELDOR up by its plain name and calls it through a __stdcall pointer in
 * the folder that holds names.dat.
 *
 *   veldor_host DLL FOLDER
 *
 * Prints and returns the status word; 100 when the DLL, the routine or the folder cannot be
 * used. */
#include <stdint.h>
#include <stdio.h>
#include <windows.h>

typedef int32_t(__stdcall* RunRoutine)(int32_t requestCode, int32_t unused);

enum { kHostFailure = 100 };

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: veldor_host DLL FOLDER\n");
    return kHostFailure;
  }
  HMODULE library = LoadLibraryA(argv[1]);
  if (library == NULL) {
    fprintf(stderr, "veldor_host: cannot load %s (error %lu)\n", argv[1], GetLastError());
    return kHostFailure;
  }
  RunRoutine run = (RunRoutine)(void (*)(void))GetProcAddress(library, "IVELDOR");
  if (run == NULL) {
    fprintf(stderr, "veldor_host: %s exports no IVELDOR\n", argv[1]);
    FreeLibrary(library);
    return kHostFailure;
  }
  if (!SetCurrentDirectoryA(argv[2])) {
    fprintf(stderr, "veldor_host: cannot enter %s (error %lu)\n", argv[2], GetLastError());
    FreeLibrary(library);
    return kHostFailure;
  }
  const int32_t status = run(4, 0);
  printf("status %ld\n", (long)status);
  FreeLibrary(library);
  return (int)status;
}
