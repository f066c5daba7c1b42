#include "engine/item.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace engine {

animation_list::~animation_list() {
    for (item* it : items_) it->animation_root_ = nullptr;  // some may outlive the list
}

void animation_list::advance() {
    for (item* at : items_)
        if (at->pic.playing && at->pic.frames > 1) at->pic.frame = (at->pic.frame + 1) % at->pic.frames;
}

// A picture nobody can see (hidden, or faded out, itself or an item above it) changes nothing on
// screen: it asks for no display ticks of its own, and plays on whenever they come for another.
bool animation_list::animating() const {
    auto seen = [](const item* at) {
        for (const item* i = at; i; i = i->parent()) {
            if (!i->visible || i->opacity <= 0) return false;
        }
        return true;
    };
    return std::any_of(items_.begin(), items_.end(),
                       [&](const item* at) { return at->pic.playing && at->pic.frames > 1 && seen(at); });
}

bool animation_list::lists(const item& it) const {
    return it.animation_root_ == this;
}

void animation_list::join(item& it) {
    it.animation_root_ = this;
    it.animation_index_ = items_.size();
    items_.push_back(&it);
}

void animation_list::leave(item& it) {
    item* last = items_.back();
    items_[it.animation_index_] = last;
    last->animation_index_ = it.animation_index_;
    items_.pop_back();
    it.animation_root_ = nullptr;
}

item::~item() {
    if (animation_root_) animation_root_->leave(*this);
    for (auto& c : children_) {
        c->parent_ = nullptr;
        ++c->parent_changes_;
    }
}

void item::add_child(std::shared_ptr<item> c) {
    attach(std::move(c), children_.size());
}

void item::add_child_at(std::shared_ptr<item> c, std::size_t index) {
    attach(std::move(c), index);
}

void item::attach(std::shared_ptr<item> c, std::size_t index) {
    if (!c || c.get() == this) return;
    if (c->parent_) c->remove_from_parent();
    // Clamped after the removal, which may have shortened this very list: adding the first of
    // three children again asks for 3, gets 2 and ends up last.
    index = std::min(index, children_.size());
    c->parent_ = this;
    ++c->parent_changes_;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), c);
    if (on_stage()) c->notify_added();
}

void item::remove_child(item* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
    if (it == children_.end()) return;
    auto keep = *it;  // the child may hold the last reference to whoever is calling us
    children_.erase(it);
    keep->parent_ = nullptr;
    ++keep->parent_changes_;
    // The parent is already cleared, so on_stage() is false inside removed_from_stage unless the
    // item is itself a root.
    keep->notify_removed();
}

void item::remove_from_parent() {
    if (parent_) parent_->remove_child(this);
}

void item::set_child_index(item* c, std::size_t index) {
    if (children_.empty()) return;
    index = std::min(index, children_.size() - 1);  // where it ends up
    if (children_[index].get() == c) return;        // already there: screens ask every tick
    auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
    if (it == children_.end()) return;
    // One move of each child between the old place and the new (std::rotate swaps instead).
    auto to = children_.begin() + static_cast<std::ptrdiff_t>(index);
    auto moving = std::move(*it);
    // Moving A to 2 in A B C D shifts B and C left and gives B C A D; moving D to 1 shifts them
    // right and gives A D B C.
    if (it < to)
        std::move(it + 1, to + 1, it);
    else
        std::move_backward(to, it, it + 1);
    *to = std::move(moving);
}

std::size_t item::child_index(const item* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return i;
    // An item that is not a child gives the child count, one past the last valid index.
    return children_.size();
}

namespace {

void report_once(const item& owner, std::string_view path) {
    static std::set<std::string> told;
    const std::string what = "no part \"" + std::string(path) + "\" in " + owner.cls +
                             (owner.name.empty() || owner.name == owner.cls ? "" : " \"" + owner.name + "\"");
    if (!told.insert(what).second) return;
    std::fprintf(stderr, "lane-defence: %s: its layout does not declare it\n", what.c_str());
#ifdef LANE_STRICT_PARTS
    std::abort();
#endif
}

missing_part_handler missing_part = report_once;

// What a missing part is answered with once reported: an item of that name on no stage.
std::shared_ptr<item> stand_in(const item& owner, std::string_view path) {
    missing_part(owner, path);
    auto spare = std::make_shared<item>();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name;
    // "mc/ok_btn" gives "ok_btn".
    spare->name = std::string(path.substr(path.rfind('/') + 1));
    return spare;
}

}  // namespace

missing_part_handler on_missing_part(missing_part_handler handler) {
    return std::exchange(missing_part, handler);
}

std::shared_ptr<item> item::optional_child(std::string_view child_name) const {
    // Among children of the same name the back-most wins.
    for (auto& c : children_)
        if (c->name == child_name) return c;
    return nullptr;
}

std::shared_ptr<item> item::child(std::string_view child_name) const {
    auto found = optional_child(child_name);
    return found ? found : stand_in(*this, child_name);
}

std::shared_ptr<item> item::find(std::string_view path) const {
    std::shared_ptr<item> at;
    const item* from = this;
    // An empty path gives null, while a trailing slash is ignored: "mc/" finds mc.
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        at = from->optional_child(part);
        if (!at) return nullptr;
        from = at.get();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

std::shared_ptr<item> item::descendant(std::string_view path) const {
    auto found = find(path);
    return found ? found : stand_in(*this, path);
}

bool item::on_stage() const {
    for (const item* i = this; i; i = i->parent_)
        if (i->root_) return true;
    return false;
}

bool item::shown() const {
    for (const item* i = this; i; i = i->parent_) {
        if (!i->visible) return false;
        if (i->root_) return true;
    }
    return false;
}

double item::stage_x() const {
    double sx = 0;
    for (const item* i = this; i; i = i->parent_) sx += i->x;
    return sx;
}

double item::stage_y() const {
    double sy = 0;
    for (const item* i = this; i; i = i->parent_) sy += i->y;
    return sy;
}

rect item::stage_box() const {
    // The box offset is added once, for this item alone: x 100 in a parent at 50 with box_x -10
    // starts at 140.
    return {stage_x() + box_x, stage_y() + box_y, w, h};
}

void item::goto_variant(int variant) {
    pic.variant = variant;
    pic.frame = 0;
}

// Each item hears of joining and of leaving the stage once, in pairs, even when a parent's
// handler adds or removes children while the news is passed down.
void item::notify_added() {
    if (told_on_stage_) return;
    told_on_stage_ = true;
    auto keep = shared_from_this();
    if (pic.frames > 1 && !animation_root_) {
        // The nearest list above, unless a real-time item stands between: then the stage's.
        animation_list* list = nullptr;
        bool real_time = false;
        for (item* at = this; at; at = at->parent_) {
            real_time = real_time || at->plays_in_real_time;
            if (at->own_animations && (!real_time || !at->parent_)) list = at->own_animations;
            if (list) break;
        }
        if (list) list->join(*this);
    }
    added_to_stage();
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && on_stage()) c->notify_added();
}

void item::notify_removed() {
    if (!told_on_stage_) return;
    told_on_stage_ = false;
    auto keep = shared_from_this();
    if (animation_root_) animation_root_->leave(*this);
    removed_from_stage();
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->notify_removed();
}

}  // namespace engine
