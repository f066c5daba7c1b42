#pragma once
#include <string>

namespace platform {

// One value read back from the key-value store. A damaged or hand-edited store may hold
// anything, so "other" stands for a value that is neither a flag nor a number.
struct stored_value {
    enum class kind { absent, flag, number, other };
    kind k = kind::absent;
    bool flag = false;
    double number = 0;

    static stored_value of_flag(bool b) { return {kind::flag, b, 0}; }
    static stored_value of_number(double n) { return {kind::number, false, n}; }
    bool is_flag() const { return k == kind::flag; }
    bool is_number() const { return k == kind::number; }
    bool is_true() const { return k == kind::flag && flag; }
};

// The persistent key-value store. set() stages a value (get() sees it at once);
// commit() writes everything staged in one durable step and says whether it is on the device
// now; clear() removes every key.
class store {
public:
    virtual ~store() = default;
    virtual stored_value get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const stored_value& v) = 0;
    virtual bool commit() = 0;
    virtual void clear() = 0;

    // False for a copy of the game that only reads a save another running copy holds: nothing it
    // stages ever reaches the device.
    virtual bool writable() const { return true; }
    // True for a copy that only reads because its save folder could not be locked at all (not
    // because another copy holds the lock): it cannot tell whether another copy writes the save.
    virtual bool lock_refused() const { return false; }
    // False while the save could not be read yet (another program holds the file): get() then
    // knows nothing of it. Each call tries to read it again, and does not wait.
    virtual bool readable() { return true; }
    // True while the save is still being read as the game starts (a big save takes a while):
    // readable() is false then, though no other program holds the file.
    virtual bool still_reading() const { return false; }
    // True while staged values wait for a file another program holds: a commit may still write
    // them once it is free, so the game tries again for a while before it ends.
    virtual bool save_waiting() const { return false; }
    // False after a clear() that could not reach the device yet (another program holds the
    // file): the delete is finished as soon as it can be, at the latest when the game next starts.
    virtual bool cleared() const { return true; }
};

}  // namespace platform
