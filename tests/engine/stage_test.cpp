/*
 * Checks how a tree of items under a stage answers touches, keys, focus changes and animation
 * steps. A test builds items, attaches them and drives the stage with pointer or key calls;
 * callbacks append names to a log, so comparing the log checks both who was told and in what
 * order. Children sit in their parent's frame and later siblings lie in front, which decides the
 * item a point hits. Many callbacks change the tree or their own handlers while running, so the
 * stage has to keep what it is calling alive until the call returns.
 */
#include "engine/stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::item;
using engine::key;
using engine::stage;

// The position is relative to the parent the item is later added to, and the box starts there
// until box_x or box_y shifts it. What is not set here keeps the item's defaults: visible, taking
// taps, without handlers, its picture stopped.
std::shared_ptr<item> box(const std::string& name, double x, double y, double w, double h) {
    auto it = std::make_shared<item>();
    it->name = name;
    it->x = x;
    it->y = y;
    it->w = w;
    it->h = h;
    return it;
}

// GoogleTest builds a new fixture for each test, so the stage and the log start empty. Callbacks
// capture the fixture's this to reach the log, which works because the stage they hang on is a
// member of the same object.
struct stage_fixture : ::testing::Test {
    std::shared_ptr<stage> root = stage::create();
    std::vector<std::string> log;

    // Presses and releases at one point without a move between. The press alone can raise pointer
    // enter, so one call may log more than the tap.
    void tap(double x, double y) {
        root->pointer_down(x, y);
        root->pointer_up(x, y);
    }
    // The stage itself is not reported as a hit: a point outside its items gives null, written
    // here as "-".
    std::string hit_name(double x, double y) {
        auto it = root->hit(x, y);
        return it ? it->name : "-";
    }
    void log_taps(const std::shared_ptr<item>& it) {
        // The closure copies the name and holds no pointer to the item, so it neither keeps the
        // item alive nor reads it after it is gone. It replaces a handler set before.
        it->on_tap = [this, name = it->name] { log.push_back(name); };
    }
};

// back (0,0 200x200) holds panel (at 50,50 100x100) which holds button (at 10,10 40x40, so 60..100 on
// the stage); front (150,150 100x100) lies over the lower right of back.
struct hit_case {
    const char* what;
    // Runs once the tree is attached, so a case alters a standing tree and the hit must follow the
    // items' present state. Lambdas without captures convert to this plain function pointer.
    void (*setup)(item& back, item& panel, item& button, item& front);
    double x, y;
    const char* expect;
};

// On the stage the button covers 50 + 10 = 60 up to but not including 100, so 99 hits it and 100
// falls to the panel, which spans 50 to 150. With box_x and box_y at -10 the button's box starts
// at 60 - 10 = 50 and ends at 90, so 55 goes to the button instead of the panel. With the panel at
// x 0 the button spans 10 to 50 across, and 20 lies inside.
const hit_case hit_cases[] = {
    {"the deepest item under the point", [](item&, item&, item&, item&) {}, 70, 70, "button"},
    {"its parent around it", [](item&, item&, item&, item&) {}, 55, 55, "panel"},
    {"child boxes are placed in the parent's frame", [](item&, item&, item&, item&) {}, 99, 99, "button"},
    {"the right and bottom edges are outside", [](item&, item&, item&, item&) {}, 100, 70, "panel"},
    {"the later sibling is in front", [](item&, item&, item&, item&) {}, 160, 160, "front"},
    {"a hidden front item lets the tap through",
     [](item&, item&, item&, item& front) { front.visible = false; }, 160, 160, "back"},
    {"a fully transparent item still takes taps", [](item&, item&, item&, item& front) { front.opacity = 0; },
     160, 160, "front"},
    {"an item that takes no taps lets them through",
     [](item&, item&, item&, item& front) { front.takes_taps = false; }, 160, 160, "back"},
    {"an item that takes no taps keeps its children's",
     [](item&, item& panel, item&, item&) { panel.takes_taps = false; }, 70, 70, "button"},
    {"...and passes its own area on to what lies behind",
     [](item&, item& panel, item&, item&) { panel.takes_taps = false; }, 55, 55, "back"},
    {"a parent whose children take no taps takes them itself",
     [](item&, item& panel, item&, item&) { panel.children_take_taps = false; }, 70, 70, "panel"},
    {"a hidden parent hides its children", [](item&, item& panel, item&, item&) { panel.visible = false; },
     70, 70, "back"},
    {"an item without a box is never hit", [](item&, item& panel, item&, item&) { panel.w = panel.h = 0; },
     55, 55, "back"},
    {"the box may be offset from the origin",
     [](item&, item&, item& button, item&) { button.box_x = button.box_y = -10; }, 55, 55, "button"},
    {"a moved parent moves its children", [](item&, item& panel, item&, item&) { panel.x = 0; }, 20, 70,
     "button"},
    {"nothing under the point", [](item&, item&, item&, item&) {}, 500, 400, "-"},
};

TEST_F(stage_fixture, a_tap_reaches_the_front_most_shown_item_that_takes_taps) {
    for (const auto& c : hit_cases) {
        // A new stage for each case drops the previous case's items, which would otherwise lie
        // under the new ones and could answer the hit.
        root = stage::create();
        auto back = box("back", 0, 0, 200, 200);
        auto panel = box("panel", 50, 50, 100, 100);
        auto button = box("button", 10, 10, 40, 40);
        auto front = box("front", 150, 150, 100, 100);
        panel->add_child(button);
        back->add_child(panel);
        root->add_child(back);
        // Added after back, and that order alone puts front on top where the two overlap, from 150
        // to 200.
        root->add_child(front);
        c.setup(*back, *panel, *button, *front);
        EXPECT_EQ(hit_name(c.x, c.y), c.expect) << c.what;
    }
}

TEST_F(stage_fixture, drawing_order_changes_decide_the_front) {
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 0, 0, 100, 100);
    root->add_child(a);
    root->add_child(b);
    EXPECT_EQ(hit_name(50, 50), "b");
    // Index 0 is the back: the children go from a, b to b, a, so a is now the one hit.
    root->set_child_index(b.get(), 0);
    EXPECT_EQ(hit_name(50, 50), "a");
    root->add_child_at(b, 5);  // re-adding moves it to the front, the index clamped
    EXPECT_EQ(hit_name(50, 50), "b");
    // Still two children: adding an item to the parent it already has moves it and makes no second
    // entry.
    EXPECT_EQ(root->children().size(), 2u);
}

TEST_F(stage_fixture, a_child_moved_to_an_index_keeps_the_others_in_order) {
    struct move {
        const char* which;
        std::size_t to;
        const char* expect;
    };
    // The index counts places after the item has been taken out. Taking out a leaves bcd, and
    // inserting at 2 gives bcad; counting before the removal would give bacd. An index past the
    // end, such as 99, puts the item last.
    for (auto [which, to, expect] : {move{"a", 2, "bcad"}, move{"a", 3, "bcda"}, move{"a", 99, "bcda"},
                                     move{"d", 0, "dabc"}, move{"c", 1, "acbd"}, move{"b", 1, "abcd"}}) {
        auto parent = box("p", 0, 0, 1, 1);
        for (const char* n : {"a", "b", "c", "d"}) parent->add_child(box(n, 0, 0, 1, 1));
        parent->set_child_index(parent->child(which).get(), to);
        std::string order;
        for (auto& c : parent->children()) order += c->name;
        EXPECT_EQ(order, expect) << which << " to " << to;
    }
}

TEST_F(stage_fixture, a_tap_bubbles_from_the_target_to_the_stage_and_then_reaches_the_window) {
    auto back = box("back", 0, 0, 200, 200);
    auto panel = box("panel", 50, 50, 100, 100);
    auto button = box("button", 10, 10, 40, 40);
    auto silent = box("silent", 0, 0, 10, 10);  // no handler of its own: the chain goes on past it
    button->add_child(silent);
    panel->add_child(button);
    back->add_child(panel);
    root->add_child(back);
    for (auto& it : {back, panel, button}) log_taps(it);
    root->add_tap_listener([this] { log.push_back("window"); });

    // The point lies in all four boxes, since silent covers 60 to 70 on the stage. Silent is the
    // item hit, and the tap climbs from it; the stage's listeners come after the chain.
    tap(62, 62);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel", "back", "window"}));

    log.clear();
    tap(300, 300);  // outside every item: only the window hears it
    EXPECT_EQ(log, (std::vector<std::string>{"window"}));
}

TEST_F(stage_fixture, a_press_released_on_another_item_is_no_tap_on_either) {
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 100, 0, 100, 100);
    root->add_child(a);
    root->add_child(b);
    log_taps(a);
    log_taps(b);
    // The press hits a and the release hits b. A tap needs both to hit the same item, so neither
    // handler runs.
    root->pointer_down(50, 50);
    root->pointer_up(150, 50);
    EXPECT_TRUE(log.empty());
}

// The callbacks below change the display list and themselves while they run; under
// AddressSanitizer these show any use of what they freed.

TEST_F(stage_fixture, a_tap_handler_may_tear_down_its_whole_branch) {
    auto panel = box("panel", 0, 0, 200, 200);
    auto button = box("button", 10, 10, 50, 50);
    panel->add_child(button);
    root->add_child(panel);
    // Weak pointers show when the items are freed without keeping them alive themselves.
    std::weak_ptr<item> watch_panel = panel, watch_button = button;
    auto counter = std::make_shared<int>(0);
    button->on_tap = [this, counter, &panel] {
        panel->remove_from_parent();
        panel.reset();  // the last references go while we run
        // Reads a capture after the test has let go of the panel, so it works only if the stage
        // still holds the closure or the item that owns it.
        ++*counter;
        log.push_back("button");
    };
    log_taps(root->children()[0]);  // panel: fixed in the chain before the button ran
    root->add_tap_listener([this] { log.push_back("window"); });
    // Now the panel alone owns the button, so once the handler drops the panel nothing in the test
    // keeps either item alive for the rest of the tap.
    button.reset();

    tap(20, 20);
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel", "window"}));
    // Both are freed once the tap is over, so the stage must not go on holding the item last
    // pressed or entered by an owning pointer.
    EXPECT_TRUE(watch_panel.expired());
    EXPECT_TRUE(watch_button.expired());
    EXPECT_TRUE(root->children().empty());
}

TEST_F(stage_fixture, an_item_put_in_front_by_a_tap_handler_takes_only_the_next_tap) {
    auto button = box("button", 0, 0, 100, 100);
    root->add_child(button);
    button->on_tap = [this] {
        log.push_back("button");
        auto cover = box("cover", 0, 0, 800, 480);
        // The cover's closure takes a raw pointer, since a shared one stored inside the cover
        // would form a cycle and keep it from being freed.
        cover->on_tap = [this, raw = cover.get()] {
            log.push_back("cover");
            raw->remove_from_parent();
        };
        root->add_child(cover);
    };
    // The cover goes up during this tap and takes no part in it. The second tap hits the cover,
    // which removes itself without passing the tap to its sibling, and the third reaches the
    // button again.
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));
    tap(50, 50);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "cover", "button"}));
}

TEST_F(stage_fixture, a_handler_may_replace_or_clear_itself_while_it_runs) {
    auto a = box("a", 0, 0, 100, 100);
    root->add_child(a);
    auto shared = std::make_shared<std::string>("first");
    a->on_tap = [this, shared, raw = a.get()] {
        raw->on_tap = nullptr;   // frees this very closure's copy in the item
        log.push_back(*shared);  // the captures must still be usable
    };
    a->on_pointer_enter = [this, shared, raw = a.get()] {
        // Replaces the handler that is running. The new one waits for the next entry, and the line
        // after this still reads the old closure's capture.
        raw->on_pointer_enter = [this] { log.push_back("second enter"); };
        log.push_back(*shared + " enter");
    };
    tap(50, 50);
    // Moves off the item so that the second press enters it anew. That press runs the replacement
    // enter handler, and its release finds no tap handler.
    root->pointer_move(500, 500);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first", "second enter"}));
}

TEST_F(stage_fixture, pointer_enter_fires_once_for_each_item_newly_under_the_finger) {
    auto field = box("field", 0, 0, 400, 400);
    auto pickup = box("pickup", 100, 100, 50, 50);
    auto other = box("other", 300, 300, 50, 50);
    field->add_child(pickup);
    field->add_child(other);
    root->add_child(field);
    for (auto& it : {field, pickup, other})
        it->on_pointer_enter = [this, name = it->name] { log.push_back(name); };

    root->pointer_move(10, 10);
    root->pointer_move(20, 20);  // still on the field
    root->pointer_move(120, 120);
    root->pointer_move(130, 130);
    root->pointer_move(310, 310);  // from pickup to other: the field never left
    root->pointer_move(600, 600);
    // Coming from outside the field, the finger enters two items at once, and the deeper is told
    // first: pickup, then field.
    root->pointer_move(110, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"field", "pickup", "other", "pickup", "field"}));
}

TEST_F(stage_fixture, pointer_enter_skips_items_removed_by_an_earlier_enter_of_the_same_move) {
    auto field = box("field", 0, 0, 400, 400);
    auto pickup = box("pickup", 100, 100, 50, 50);
    field->add_child(pickup);
    root->add_child(field);
    // Enter handlers run from the deepest item up, and the field, gone from the stage when its
    // turn comes, is skipped. A tap differs: there a parent removed by its child's handler is
    // still called.
    pickup->on_pointer_enter = [this, &field] {
        log.push_back("pickup");
        field->remove_from_parent();  // the field is next in the chain
    };
    field->on_pointer_enter = [this] { log.push_back("field"); };
    root->pointer_move(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"pickup"}));
}

TEST_F(stage_fixture, a_press_raises_pointer_enter_before_the_tap) {
    auto pickup = box("pickup", 0, 0, 50, 50);
    root->add_child(pickup);
    pickup->on_pointer_enter = [this] { log.push_back("enter"); };
    log_taps(pickup);
    // No move comes first: the press itself makes the item newly entered, and its enter handler
    // runs before the release completes the tap.
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "pickup"}));
}

TEST_F(stage_fixture, an_item_collected_by_the_touch_does_not_pass_the_tap_to_what_lies_beneath) {
    auto cell = box("cell", 0, 0, 100, 100);
    auto pickup = box("pickup", 10, 10, 40, 40);
    root->add_child(cell);
    root->add_child(pickup);
    log_taps(cell);
    pickup->on_pointer_enter = [this, p = pickup.get()] {
        log.push_back("collected");
        p->remove_from_parent();
    };
    // The press falls on the pickup, whose enter handler removes it at once. The release then
    // finds the cell at the same point, but the cell was not what was pressed, so no tap is made.
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"collected"}));
    tap(20, 20);  // with the pickup gone the cell takes the next tap
    EXPECT_EQ(log, (std::vector<std::string>{"collected", "cell"}));
}

TEST_F(stage_fixture, key_handlers_run_in_order_until_one_stops_the_key) {
    stage::handler_id first = 0, second = 0;
    // A handler returns true to stop the key; false hands it to the next one, in the order they
    // were added.
    first = root->add_key_handler([&](key k) {
        log.push_back(k == key::back ? "first back" : "first other");
        return false;
    });
    second = root->add_key_handler([&](key) {
        log.push_back("second");
        return true;
    });
    root->add_key_handler([&](key) {
        log.push_back("third");
        return false;
    });
    root->key_down(key::back);
    EXPECT_EQ(log, (std::vector<std::string>{"first back", "second"}));

    log.clear();
    root->remove_handler(second);
    root->key_down(key::other);
    EXPECT_EQ(log, (std::vector<std::string>{"first other", "third"}));
    (void)first;
}

TEST_F(stage_fixture, handlers_may_add_and_remove_handlers_themselves_included_while_running) {
    auto a_counter = std::make_shared<int>(0);
    // The ids are captured by reference because a handler is created before its id is returned;
    // the right values are read when a key arrives.
    stage::handler_id a = 0, b = 0;
    a = root->add_key_handler([this, &a, &b, a_counter](key) {
        root->remove_handler(a);  // itself
        root->remove_handler(b);  // the next one: it must not run any more
        // Added in the middle of a key, this handler waits for the next one: the first key logs a1
        // alone, the second logs added.
        root->add_key_handler([this](key) {
            log.push_back("added");
            return false;
        });
        // Runs after the handler removed itself, so its captures have to outlive its entry in the
        // stage.
        log.push_back("a" + std::to_string(++*a_counter));
        return false;
    });
    b = root->add_key_handler([this](key) {
        log.push_back("b");
        return false;
    });
    root->key_down(key::back);
    root->key_down(key::back);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "added"}));

    log.clear();
    stage::handler_id f = 0, t = 0;
    f = root->add_focus_handler([this, &f](bool gained) {
        // The same remove_handler takes the ids of key, focus and tap handlers, so an id has to
        // tell the kinds apart.
        root->remove_handler(f);
        log.push_back(gained ? "gained" : "lost");
    });
    t = root->add_tap_listener([this, &t] {
        root->remove_handler(t);
        root->add_tap_listener([this] { log.push_back("later tap"); });
        log.push_back("tap");
    });
    // The handler removes itself on the loss, so the gain that follows logs nothing.
    root->focus(false);
    root->focus(true);
    // No item lies under the point, yet the listeners hear the tap. The one added during the first
    // tap hears the second.
    tap(1, 1);
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "tap", "later tap"}));
}

// Counts how often it is told that it joined or left the stage.
struct watcher : item {
    int added = 0, removed = 0;
    // Called from inside added_to_stage, so a test can change the tree in the middle of joining.
    // The watcher comes in as an argument, which spares the closure a pointer to its own owner.
    std::function<void(watcher&)> on_added;

protected:
    void added_to_stage() override {
        ++added;
        if (on_added) on_added(*this);
    }
    void removed_from_stage() override { ++removed; }
};

TEST_F(stage_fixture, joining_and_leaving_the_stage_is_told_once_per_item_down_the_tree) {
    auto parent = std::make_shared<watcher>();
    auto kid = std::make_shared<watcher>();
    parent->add_child(kid);
    EXPECT_EQ(kid->added, 0);  // not on the stage yet

    // One add on the parent brings the whole subtree on, and the kid, attached earlier, is told
    // through it.
    root->add_child(parent);
    EXPECT_EQ(parent->added, 1);
    EXPECT_EQ(kid->added, 1);
    EXPECT_TRUE(kid->on_stage());

    parent->remove_from_parent();
    EXPECT_EQ(parent->removed, 1);
    EXPECT_EQ(kid->removed, 1);
    EXPECT_FALSE(kid->on_stage());
}

TEST_F(stage_fixture, a_child_added_while_its_parent_joins_the_stage_joins_once) {
    auto parent = std::make_shared<watcher>();
    auto late = std::make_shared<watcher>();
    // Two paths could tell the late child that it joined: this add_child, and the walk down the
    // parent's children. The count of 1 shows that they do not both do so.
    parent->on_added = [late](watcher& self) { self.add_child(late); };
    root->add_child(parent);
    EXPECT_EQ(late->added, 1);
    EXPECT_TRUE(late->on_stage());
}

TEST_F(stage_fixture, a_child_removed_while_its_parent_joins_the_stage_is_not_told_it_joined) {
    auto parent = std::make_shared<watcher>();
    auto kid = std::make_shared<watcher>();
    parent->add_child(kid);
    parent->on_added = [kid](watcher& self) { self.remove_child(kid.get()); };
    root->add_child(parent);
    // The kid left before its turn came. It was not told that it joined, so it must not be told
    // that it left either: the two calls come in pairs.
    EXPECT_EQ(kid->added, 0);
    EXPECT_EQ(kid->removed, 0);
}

TEST_F(stage_fixture, shown_needs_every_ancestor_visible_up_to_the_stage) {
    auto panel = box("panel", 0, 0, 10, 10);
    auto button = box("button", 0, 0, 10, 10);
    panel->add_child(button);
    // Visible flags alone are not enough: the panel is not on the stage yet.
    EXPECT_FALSE(button->shown());
    root->add_child(panel);
    EXPECT_TRUE(button->shown());
    panel->visible = false;
    EXPECT_FALSE(button->shown());
    // Hiding leaves the item attached; on_stage asks about the tree, not about visibility.
    EXPECT_TRUE(button->on_stage());
}

TEST_F(stage_fixture, animations_advance_one_frame_per_call_and_wrap) {
    auto a = box("a", 0, 0, 10, 10);
    auto b = box("b", 0, 0, 10, 10);
    auto off = box("off", 0, 0, 10, 10);
    a->add_child(b);
    a->pic.frames = 3;
    a->pic.playing = true;
    b->pic.frames = 4;  // stopped
    off->pic.frames = 2;
    off->pic.playing = true;
    root->add_child(a);
    root->add_child(off);
    off->remove_from_parent();  // off the stage, so it stands still
    for (int i = 0; i < 4; ++i) root->advance_animations();
    // Four steps over three frames: from 0 to 1, 2, 0, 1.
    EXPECT_EQ(a->pic.frame, 1);
    EXPECT_EQ(b->pic.frame, 0);
    EXPECT_EQ(off->pic.frame, 0);
    // True for b, which is stopped, and false for off, which is playing: an item on the stage with
    // several frames counts whether or not it plays.
    EXPECT_TRUE(root->animates(*a) && root->animates(*b));
    EXPECT_FALSE(root->animates(*off));
    // Switching the variant starts it at frame 0, though a stood at frame 1.
    a->goto_variant(2);
    EXPECT_EQ(a->pic.variant, 2);
    EXPECT_EQ(a->pic.frame, 0);
}

// Only a playing picture that can be seen wants display ticks: one hidden, or faded out itself or
// under a faded parent, changes nothing on screen (the zombies left on a lost battle).
TEST_F(stage_fixture, only_a_seen_playing_picture_wants_ticks) {
    auto holder = box("holder", 0, 0, 10, 10);
    auto walk = box("walk", 0, 0, 10, 10);
    walk->pic.frames = 3;
    holder->add_child(walk);
    root->add_child(holder);
    EXPECT_FALSE(root->animating()) << "stopped";
    walk->pic.playing = true;
    EXPECT_TRUE(root->animating());
    holder->opacity = 0;
    EXPECT_FALSE(root->animating()) << "its parent faded out";
    // Half faded still counts as seen, as the last check shows, so the next false comes from the
    // item's own visible flag.
    holder->opacity = 0.5;
    walk->visible = false;
    EXPECT_FALSE(root->animating()) << "hidden";
    walk->visible = true;
    walk->opacity = 0;
    EXPECT_FALSE(root->animating()) << "faded out";
    walk->opacity = 1;
    EXPECT_TRUE(root->animating());
}

// The stage lists the items that can animate; one freed, or outliving the stage, must leave no
// dangling entry behind (AddressSanitizer watches).
TEST(stage_animations, items_leave_the_list_when_removed_freed_or_outliving_the_stage) {
    auto st = stage::create();
    auto keep = box("keep", 0, 0, 10, 10);
    auto gone = box("gone", 0, 0, 10, 10);
    for (auto* it : {&keep, &gone}) {
        (*it)->pic.frames = 2;
        (*it)->pic.playing = true;
        st->add_child(*it);
    }
    // Taken off the stage first, then freed by the test. If its entry stayed in the list, the next
    // step would touch freed memory.
    st->remove_child(gone.get());
    gone.reset();
    st->advance_animations();
    EXPECT_EQ(keep->pic.frame, 1);
    // The test still owns keep, so the item outlives the stage and is freed with no stage left to
    // take itself off.
    st.reset();
    keep.reset();
}

}  // namespace

namespace {

// Two buttons side by side on a panel; "ok" carries a label that takes the press itself.
struct press_look : stage_fixture {
    // On the stage ok spans 10 to 110 across and 10 to 60 down, its label 20 to 80 and 20 to 40,
    // and cancel 200 to 300 and 10 to 60. The points used below follow from these.
    std::shared_ptr<item> panel = box("panel", 0, 0, 400, 200);
    std::shared_ptr<item> ok = box("ok", 10, 10, 100, 50);
    std::shared_ptr<item> label = box("label", 10, 10, 60, 20);
    std::shared_ptr<item> cancel = box("cancel", 200, 10, 100, 50);

    press_look() {
        root->add_child(panel);
        panel->add_child(ok);
        ok->add_child(label);
        panel->add_child(cancel);
        // The label and the panel get no handler, so a tap on the label climbs to ok, and one on
        // the bare panel is logged by nobody.
        log_taps(ok);
        log_taps(cancel);
    }
};

// The look follows the rule of the tap: pressed exactly while a release would tap the item.
TEST_F(press_look, a_held_press_shows_the_tapped_item_pressed_until_it_is_released_or_left) {
    root->pointer_down(25, 25);  // on the label: the button that would take the tap sinks
    EXPECT_TRUE(ok->pressed);
    EXPECT_FALSE(label->pressed);
    EXPECT_FALSE(panel->pressed);
    root->pointer_move(28, 26);
    EXPECT_TRUE(ok->pressed);
    // What counts is the item hit, not the item that would take the tap: this point hits ok itself
    // while the press hit the label, so a release here would tap nothing and the button rises.
    root->pointer_move(95, 50);  // still on the button but off the label the press landed on
    EXPECT_FALSE(ok->pressed);
    root->pointer_move(25, 25);  // back: a release here would tap again
    EXPECT_TRUE(ok->pressed);
    root->pointer_up(25, 25);
    EXPECT_FALSE(ok->pressed);
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(press_look, a_drag_onto_another_button_presses_and_taps_neither) {
    root->pointer_down(250, 30);
    EXPECT_TRUE(cancel->pressed);
    // The point lies on ok, but the press began on cancel, and sliding onto a button does not
    // press it.
    root->pointer_move(95, 50);
    EXPECT_FALSE(cancel->pressed);
    EXPECT_FALSE(ok->pressed);
    root->pointer_up(95, 50);
    EXPECT_FALSE(ok->pressed || cancel->pressed);
    EXPECT_TRUE(log.empty());
}

TEST_F(press_look, a_press_held_while_its_screen_goes_leaves_nothing_pressed_and_taps_nothing) {
    root->pointer_down(250, 30);
    // The test still owns the panel, and the panel its buttons, so a pressed flag left set on
    // cancel would show when the panel returns.
    panel->remove_from_parent();
    auto next = box("next", 0, 0, 400, 200);
    root->add_child(next);
    log_taps(next);
    root->pointer_move(252, 30);
    EXPECT_FALSE(cancel->pressed);
    EXPECT_FALSE(next->pressed);
    // The release hits next, which the press did not, so its handler stays silent.
    root->pointer_up(252, 30);
    EXPECT_FALSE(cancel->pressed);
    EXPECT_TRUE(log.empty());
    root->add_child(panel);  // the old screen, shown again, is not left sunk
    EXPECT_FALSE(cancel->pressed);
}

TEST_F(press_look, a_second_finger_takes_the_press_over_and_neither_release_taps_twice) {
    root->pointer_down(25, 25);
    // The stage follows one press at a time: a second down without an up between replaces the
    // first and lifts its item.
    root->pointer_down(250, 30);
    EXPECT_FALSE(ok->pressed);
    EXPECT_TRUE(cancel->pressed);
    // The point is over ok while the press now held is on cancel, so the release taps nothing and
    // ends the press. The last release, though over cancel, finds no press to complete.
    root->pointer_up(25, 25);  // the first finger lifts: its press was taken over
    EXPECT_FALSE(cancel->pressed);
    root->pointer_up(250, 30);
    EXPECT_TRUE(log.empty());
}

TEST_F(press_look, items_tapped_as_a_whole_page_and_items_without_a_tap_never_sink) {
    // Turns off the look alone: the panel's handler still gets its taps, as the log shows.
    panel->shows_press = false;
    log_taps(panel);
    root->pointer_down(350, 150);  // on the panel itself
    EXPECT_FALSE(panel->pressed);
    root->pointer_up(350, 150);
    // Without a handler ok passes the tap up, so the item that takes a tap on the label is now the
    // panel.
    ok->on_tap = nullptr;
    root->pointer_down(25, 25);  // the panel would take this tap, and it shows no press
    EXPECT_FALSE(ok->pressed || panel->pressed || label->pressed);
    root->pointer_up(25, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "panel"}));
}

}  // namespace
