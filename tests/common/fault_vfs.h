#pragma once
// A SQLite VFS over the platform's own that fails chosen calls on chosen files, so tests can give the
// code under test a lock held elsewhere, an I/O error, a full disk, a read-only folder or a path SQLite
// refuses, even when running as root. While alive it is the default VFS of every new connection.
#include <mutex>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace testing_support {

class FaultVfs {
public:
    enum class Call { Open, Read, Write, Sync, Lock, ShmMap };

    struct Fault {
        Call call;
        std::string file_suffix;  // the file's name ends with this ("game_world_state", "-wal")
        int code;                 // the SQLite result to return
        int skip = 0;             // matching calls let through before the fault starts
        int times = -1;           // how many matching calls fail after that; -1: all
        bool kill = false;        // end the process with SIGKILL at the call instead of failing it
    };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void add(Fault fault);
    void clear();
    // How many calls have failed so far.
    int failures() const;

    // The result `call` on `file` gets: SQLITE_OK to pass it through. Used by the VFS's own methods.
    int fault_for(Call call, const char* file);

private:
    mutable std::mutex _mutex;
    std::vector<Fault> _faults;
    int _failures = 0;
    sqlite3_vfs* _previous_default = nullptr;
};

}  // namespace testing_support
