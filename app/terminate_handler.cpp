// The handler that std::terminate calls unless another was set: it ends the
// process with abort(), as libstdc++'s own default does once it has written
// the uncaught exception's type to stderr.
//
// That default, __gnu_cxx::__verbose_terminate_handler, demangles the type's
// name and so brings the library's whole name demangler (46 KB) into the
// program, for a message that a GUI program without a console never shows.
// libstdc++ is linked statically, and a definition of the handler among the
// program's own objects is taken in place of the library's: the linker then
// pulls neither the library's handler nor the demangler out of libstdc++.a.
// (Calling std::set_terminate at start-up would not do: the library's handler
// would still be linked as the initial one.) The tests do not link this file,
// so their logs keep the library's message.
#include <cstdlib>
#include <exception>

void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
