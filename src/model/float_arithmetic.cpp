// Every stored quantity is a float and every operation on it rounds to float: a build that
// keeps intermediate results in wider registers (the x87 unit of 32-bit x86) prints other
// digits. The build flags choose SSE arithmetic there; this stops a build that does not.
#include <cfloat>

#if defined(FLT_EVAL_METHOD)
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round every operation to float");
#endif
