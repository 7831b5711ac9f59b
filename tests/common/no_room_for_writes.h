#pragma once
// While alive, every write that would grow a file fails (EFBIG), as writes do on a full disk; files that
// exist keep their bytes. Only for single-threaded test code.
#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class NoRoomForWrites {
public:
    NoRoomForWrites() {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        _previous_handler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, _previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForWrites() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        ::signal(SIGXFSZ, _previous_handler);
    }
    NoRoomForWrites(const NoRoomForWrites&) = delete;
    NoRoomForWrites& operator=(const NoRoomForWrites&) = delete;

private:
    rlimit _previous{};
    sighandler_t _previous_handler = SIG_DFL;
};

}  // namespace testing_support
