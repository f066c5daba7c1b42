#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/store.h"

namespace sdl {

// The save store while a worker still opens it (a big save takes a while to read): until then the
// store knows nothing of the save and says it cannot be read yet (still reading, not held by
// another program), so the first frame need not wait for it; a write waits for it. Once it is open,
// all goes to it.
class opening_store : public platform::store {
public:
    // Whether the store being opened will write, and why not, is known before it opens.
    struct access {
        bool writable = true;
        bool lock_refused = false;
    };
    opening_store(std::future<std::unique_ptr<platform::store>> opening, access how);

    platform::stored_value get(const std::string& key) const override;
    void set(const std::string& key, const platform::stored_value& v) override { open()->set(key, v); }
    bool commit() override { return open()->commit(); }
    void clear() override { open()->clear(); }
    bool writable() const override { return how_.writable; }
    bool lock_refused() const override { return how_.lock_refused; }
    bool readable() override;
    bool still_reading() const override { return !open_by_now(); }
    bool save_waiting() const override;
    // A clear() has opened the store already.
    bool cleared() const override { return open()->cleared(); }

private:
    platform::store* open_by_now() const;
    platform::store* open() const;

    mutable std::future<std::unique_ptr<platform::store>> opening_;
    mutable std::unique_ptr<platform::store> store_;
    const access how_;
};

}  // namespace sdl
