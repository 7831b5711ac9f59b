#include "common/fault_vfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cstring>
#include <memory>

namespace testing_support {
namespace {

FaultVfs* active = nullptr;
sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs fault_vfs{};

// Our file: the real file's storage follows it in the same allocation SQLite makes.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
};

sqlite3_file* real_of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

int fault(FaultVfs::Call call, sqlite3_file* file) {
    return active ? active->fault_for(call, reinterpret_cast<FaultFile*>(file)->name) : SQLITE_OK;
}

int close_file(sqlite3_file* file) {
    sqlite3_file* real = real_of(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int read_file(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = fault(FaultVfs::Call::Read, file)) return rc;
    return real_of(file)->pMethods->xRead(real_of(file), buffer, amount, offset);
}
int write_file(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = fault(FaultVfs::Call::Write, file)) return rc;
    return real_of(file)->pMethods->xWrite(real_of(file), buffer, amount, offset);
}
int truncate_file(sqlite3_file* file, sqlite3_int64 size) {
    return real_of(file)->pMethods->xTruncate(real_of(file), size);
}
int sync_file(sqlite3_file* file, int flags) {
    if (const int rc = fault(FaultVfs::Call::Sync, file)) return rc;
    return real_of(file)->pMethods->xSync(real_of(file), flags);
}
int file_size(sqlite3_file* file, sqlite3_int64* size) {
    return real_of(file)->pMethods->xFileSize(real_of(file), size);
}
int lock_file(sqlite3_file* file, int level) {
    if (const int rc = fault(FaultVfs::Call::Lock, file)) return rc;
    return real_of(file)->pMethods->xLock(real_of(file), level);
}
int unlock_file(sqlite3_file* file, int level) { return real_of(file)->pMethods->xUnlock(real_of(file), level); }
int check_reserved(sqlite3_file* file, int* out) {
    return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out);
}
int file_control(sqlite3_file* file, int op, void* arg) {
    return real_of(file)->pMethods->xFileControl(real_of(file), op, arg);
}
int sector_size(sqlite3_file* file) { return real_of(file)->pMethods->xSectorSize(real_of(file)); }
int device_characteristics(sqlite3_file* file) {
    return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file));
}
int shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (const int rc = fault(FaultVfs::Call::ShmMap, file)) return rc;
    return real_of(file)->pMethods->xShmMap(real_of(file), region, size, extend, out);
}
int shm_lock(sqlite3_file* file, int offset, int n, int flags) {
    return real_of(file)->pMethods->xShmLock(real_of(file), offset, n, flags);
}
void shm_barrier(sqlite3_file* file) { real_of(file)->pMethods->xShmBarrier(real_of(file)); }
int shm_unmap(sqlite3_file* file, int delete_flag) {
    return real_of(file)->pMethods->xShmUnmap(real_of(file), delete_flag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real_of(file)->pMethods->xFetch(real_of(file), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real_of(file)->pMethods->xUnfetch(real_of(file), offset, page);
}

const sqlite3_io_methods FAULT_METHODS{
    3,           close_file,     read_file,    write_file,  truncate_file,          sync_file, file_size, lock_file,
    unlock_file, check_reserved, file_control, sector_size, device_characteristics, shm_map,   shm_lock,  shm_barrier,
    shm_unmap,   fetch,          unfetch,
};

int open_file(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    ours->base.pMethods = nullptr;
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->name = name ? name : "";
    if (active)
        if (const int rc = active->fault_for(FaultVfs::Call::Open, ours->name)) return rc;
    const int rc = real_vfs->xOpen(real_vfs, name, ours->real, flags, out_flags);
    if (ours->real->pMethods) ours->base.pMethods = &FAULT_METHODS;
    return rc;
}

int delete_file(sqlite3_vfs*, const char* name, int sync_dir) { return real_vfs->xDelete(real_vfs, name, sync_dir); }
int access_file(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real_vfs->xAccess(real_vfs, name, flags, out);
}
int full_path(sqlite3_vfs*, const char* name, int size, char* out) {
    return real_vfs->xFullPathname(real_vfs, name, size, out);
}
void* dl_open(sqlite3_vfs*, const char* name) { return real_vfs->xDlOpen(real_vfs, name); }
void dl_error(sqlite3_vfs*, int size, char* out) { real_vfs->xDlError(real_vfs, size, out); }
void (*dl_sym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return real_vfs->xDlSym(real_vfs, handle, symbol);
}
void dl_close(sqlite3_vfs*, void* handle) { real_vfs->xDlClose(real_vfs, handle); }
int randomness(sqlite3_vfs*, int size, char* out) { return real_vfs->xRandomness(real_vfs, size, out); }
int sleep_for(sqlite3_vfs*, int microseconds) { return real_vfs->xSleep(real_vfs, microseconds); }
int current_time(sqlite3_vfs*, double* out) { return real_vfs->xCurrentTime(real_vfs, out); }
int last_error(sqlite3_vfs*, int size, char* out) { return real_vfs->xGetLastError(real_vfs, size, out); }
int current_time_int64(sqlite3_vfs*, sqlite3_int64* out) { return real_vfs->xCurrentTimeInt64(real_vfs, out); }

bool ends_with(const char* text, const std::string& suffix) {
    const size_t length = std::strlen(text);
    return length >= suffix.size() && suffix.compare(0, suffix.size(), text + length - suffix.size()) == 0;
}

}  // namespace

FaultVfs::FaultVfs() {
    assert(!active && "one FaultVfs at a time");
    sqlite3_initialize();
    _previous_default = sqlite3_vfs_find(nullptr);
    if (!real_vfs) {
        real_vfs = _previous_default;
        fault_vfs = sqlite3_vfs{2,
                                static_cast<int>(sizeof(FaultFile)) + real_vfs->szOsFile,
                                real_vfs->mxPathname,
                                nullptr,
                                "fault",
                                nullptr,
                                open_file,
                                delete_file,
                                access_file,
                                full_path,
                                dl_open,
                                dl_error,
                                dl_sym,
                                dl_close,
                                randomness,
                                sleep_for,
                                current_time,
                                last_error,
                                current_time_int64,
                                nullptr,
                                nullptr,
                                nullptr};
    }
    active = this;
    sqlite3_vfs_register(&fault_vfs, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&fault_vfs);
    sqlite3_vfs_register(_previous_default, 1);
    active = nullptr;
}

void FaultVfs::add(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void FaultVfs::clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

int FaultVfs::failures() const {
    std::lock_guard lock(_mutex);
    return _failures;
}

int FaultVfs::fault_for(Call call, const char* file) {
    std::lock_guard lock(_mutex);
    for (Fault& f : _faults) {
        if (f.call != call || !ends_with(file, f.file_suffix)) continue;
        if (f.skip > 0) {
            --f.skip;
            continue;
        }
        if (f.times == 0) continue;
        if (f.times > 0) --f.times;
        if (f.kill) ::kill(::getpid(), SIGKILL);
        ++_failures;
        return f.code;
    }
    return SQLITE_OK;
}

}  // namespace testing_support
