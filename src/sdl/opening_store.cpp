/*
 * Reads poll the pending future without blocking and answer empty until it is ready; open()
 * blocks.
 */
#include "sdl/opening_store.h"

#include <chrono>

namespace sdl {

opening_store::opening_store(std::future<std::unique_ptr<platform::store>> opening, access how)
    : opening_(std::move(opening)), how_(how) {}

platform::store* opening_store::open() const {
    if (!store_) store_ = opening_.get();
    return store_.get();
}

platform::store* opening_store::open_by_now() const {
    // A zero wait only polls. store_ is tested first because wait_for() needs a future that get()
    // in open() has not yet spent.
    if (!store_ && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return open();
}

platform::stored_value opening_store::get(const std::string& key) const {
    auto* s = open_by_now();
    return s ? s->get(key) : platform::stored_value{};
}

bool opening_store::readable() {
    auto* s = open_by_now();
    return s && s->readable();
}

bool opening_store::save_waiting() const {
    auto* s = open_by_now();
    return s && s->save_waiting();
}

}  // namespace sdl
