#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class json_writer;

// What an item shows: an art id from the asset library, a variant (from 1) and an inner
// animation that advances one frame per display tick while playing. The frame count comes with
// the picture, before the item joins the stage, which keeps the items that can animate listed.
struct picture {
    std::string art;
    int variant = 1;
    int frame = 0;
    int frames = 1;
    bool playing = false;
};

struct text_style {
    double size = 20;
    std::uint32_t color = 0xffffffff;  // 0xAARRGGBB
    enum class align { left, center, right } alignment = align::left;
    bool outline = true;
};

struct rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool overlaps(const rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

class stage;
class item;

// The pictures with frames to play that advance together, one frame per display tick of one
// clock: the stage's list, or the list of a part of the display that runs on a clock of its own.
class animation_list {
public:
    animation_list() = default;
    animation_list(const animation_list&) = delete;
    animation_list& operator=(const animation_list&) = delete;
    ~animation_list();
    // Advances by one frame every playing picture listed.
    void advance();
    // Whether any listed picture is playing, so that the display ticks are wanted.
    bool animating() const;
    bool lists(const item& it) const;

private:
    friend class item;
    void join(item& it);
    void leave(item& it);
    std::vector<item*> items_;
};

// A node of the display list. A parent owns its children; the parent pointer is a plain back
// reference. x and y place the item's origin in its parent; the box (box_x, box_y, w, h) is
// relative to that origin and is both what the picture fills and what taps and overlap tests use.
class item : public std::enable_shared_from_this<item> {
public:
    explicit item(std::string cls = "item") : cls(std::move(cls)) {}
    virtual ~item();
    item(const item&) = delete;
    item& operator=(const item&) = delete;

    std::string name;
    std::string cls;
    double x = 0, y = 0;
    double box_x = 0, box_y = 0, w = 0, h = 0;
    double opacity = 1;
    bool visible = true;
    picture pic;

    bool is_text = false;
    std::string text;
    text_style style;

    bool takes_taps = true;          // the item itself can be the target of a tap
    bool children_take_taps = true;  // its children can
    // Whether a held press that would tap this item shows it pressed; off for items tapped as a
    // whole page (a dialog closed by a tap anywhere), which would otherwise sink as one.
    bool shows_press = true;
    // For a button: the least width and height of the area a touch reaches it by, centred on its
    // box, so that a small picture still takes a fingertip's touch around it. The picture stays
    // as it is; a touch on another button's own picture still goes to that one.
    double touch_min = 0;
    // Set by the stage while a held press would tap this item: drawn sunk and shaded, children too.
    bool pressed = false;
    // 0..1: how far the picture (and its children's) is washed towards white, a unit just hit.
    double flash = 0;
    std::function<void()> on_tap;
    std::function<void()> on_pointer_enter;
    // A press that lands on this item (or inside it) and slides at least swipe_distance sideways
    // before it is released is a swipe, given the sideways distance (negative: to the left), and
    // taps nothing.
    std::function<void(double)> on_swipe;
    static constexpr double swipe_distance = 60;

    const std::vector<std::shared_ptr<item>>& children() const { return children_; }
    item* parent() const { return parent_; }
    // Counts the changes of parent, so a cache of something about the parent knows when to look again.
    std::uint64_t parent_changes() const { return parent_changes_; }

    void add_child(std::shared_ptr<item> c);
    void add_child_at(std::shared_ptr<item> c, std::size_t index);
    void remove_child(item* c);
    void remove_from_parent();
    // Moves a child to a new drawing position (0 = back-most).
    void set_child_index(item* c, std::size_t index);
    std::size_t child_index(const item* c) const;

    // The direct child of that name, a part the item's layout (or the code that built it)
    // declares. A name it does not have is a fault of the caller: it is reported (see
    // on_missing_part) and answered with a stand-in that is on no stage, so nothing it is given
    // is drawn or tapped.
    std::shared_ptr<item> child(std::string_view child_name) const;
    // The direct child of that name, or null: for parts a layout may leave out.
    std::shared_ptr<item> optional_child(std::string_view child_name) const;
    // A declared part further down, by a path of child names separated by '/' ("mc/ok_btn");
    // reported and stood in for like child() when it is not there.
    std::shared_ptr<item> descendant(std::string_view path) const;
    // The same path, or null: for paths that come from outside the code (a script's taps).
    std::shared_ptr<item> find(std::string_view path) const;

    // Connected to a stage root: only such items are shown, tick and take taps.
    bool on_stage() const;
    double stage_x() const;
    double stage_y() const;
    rect stage_box() const;
    bool shown() const;  // on stage and visible all the way up

    // Sets the picture variant and restarts its animation.
    void goto_variant(int variant);

    // Set on an item whose descendants' pictures play on a clock of its own (a battle): they are
    // listed here instead of on the stage, unless they stand under an item that plays in real
    // time (a dialog over the battle), whose pictures stay with the stage's.
    animation_list* own_animations = nullptr;
    bool plays_in_real_time = false;
    // Whether its picture is on a list of animations that some clock advances.
    bool animation_listed() const { return animation_root_ != nullptr; }

    // Writes the item's own fields (beyond the display list's) into its object of a dump.
    virtual void dump_fields(json_writer&) const {}

protected:
    // Runs when the item (or an ancestor) is connected to the stage; children after parents.
    virtual void added_to_stage() {}
    virtual void removed_from_stage() {}
    void mark_root() { root_ = true; }

private:
    void notify_added();
    void notify_removed();
    void attach(std::shared_ptr<item> c, std::size_t index);

    std::vector<std::shared_ptr<item>> children_;
    item* parent_ = nullptr;
    std::uint64_t parent_changes_ = 0;
    bool root_ = false;
    bool told_on_stage_ = false;  // added_to_stage ran and removed_from_stage has not yet
    friend class stage;
    friend class animation_list;
    animation_list* animation_root_ = nullptr;  // the list that holds this item's animation
    std::size_t animation_index_ = 0;           // its place in that list
};

// What a look-up of a part that is not there does. The default writes one line for each class
// and name to standard error and goes on; built with LANE_STRICT_PARTS (the sanitizer build) it
// aborts after that line. The tests set a handler that throws, so the test that asked fails.
using missing_part_handler = void (*)(const item& owner, std::string_view path);
// Sets the handler and gives back the one it replaces.
missing_part_handler on_missing_part(missing_part_handler handler);

}  // namespace engine
