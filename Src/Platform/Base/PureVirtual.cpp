#include <exception>

#include <unistd.h>

/// What a call of a pure virtual function does, which only a broken object makes: it ends the process as the C++
/// library's own does. The core defines it for itself, out of sight of other libraries, so that the 1,800 slots of its
/// abstract classes point into the core: at start the dynamic loader then moves them with the library instead of
/// looking the C++ library's function up for each.
extern "C" [[noreturn]] __attribute__((visibility("hidden"))) void __cxa_pure_virtual()
{
    constexpr char message[] = "pure virtual method called\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    std::terminate();
}
