#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/level_screen.h"
#include "support/game_harness.h"

// A first-time player on the real game: reads each tutorial page, buys a money maker first,
// slides over every coin and gem a second after it appears, and puts each rifleman as soon as it
// is affordable on the next of the cells it was shown. Nothing else: no upgrades, no other cards.
namespace newcomer {

struct cell {
    int lane;    // 1..5, from the top
    int column;  // 1..9, from the house
};

struct way {
    cell money_maker{2, 1};
    // Where the riflemen go, in turn; a cell the game marks is taken first when `follow_marks`.
    std::vector<cell> riflemen{{3, 1}, {3, 2}, {3, 3}, {3, 4}};
    bool follow_marks = true;
    std::int64_t reaction_ms = 1000;  // from a coin showing up to the finger over it
};

struct result {
    bool won = false;
    double lives = 0;
    std::string board;  // the dialog the battle ended with
    std::vector<cell> marked;  // the cells the game marked when a rifleman was bought
};

inline engine::item* field_cell_at(battle::level_screen& b, cell c) {
    int i = 0, want = (c.lane - 1) * 9 + (c.column - 1);
    for (const auto& kid : b.children())
        if (kid->cls == "field_mc" && i++ == want) return kid.get();
    return nullptr;
}

inline std::vector<cell> marked_cells(battle::level_screen& b) {
    std::vector<cell> found;
    int i = 0;
    for (const auto& kid : b.children()) {
        if (kid->cls != "field_mc") continue;
        for (const auto& m : kid->children())
            if (m->cls == "hint_cell_mc") found.push_back({i / 9 + 1, i % 9 + 1});
        ++i;
    }
    return found;
}

inline void tap_item(game_harness& h, engine::item* it) {
    auto box = it->stage_box();
    h.tap_at(box.x + box.w / 2, box.y + box.h / 2);
}

// Plays the shown battle to its end, or for at most `limit_ms`.
inline result play(game_harness& h, const way& w = {}, std::int64_t limit_ms = 10 * 60 * 1000) {
    auto* b = dynamic_cast<battle::level_screen*>(h.doc->screens.shown_screen());
    if (!b) return {};
    std::map<const engine::item*, std::int64_t> seen;
    std::size_t next_rifleman = 0;
    std::vector<cell> marked;
    bool money_maker_placed = false;
    const std::int64_t step = 100, start = h.clock.now();
    while (h.clock.now() - start < limit_ms) {
        for (const char* board : {"game_over_screen", "level_done_mc", "unlocked_mc", "reward_mc", "reward_mc2",
                                  "reward_mc3"})
            if (b->optional_child(board))
                return {board != std::string("game_over_screen"), b->lives, board, marked};
        if (auto page = b->optional_child("tutorial_04") ? b->optional_child("tutorial_04")
                                                         : b->optional_child("tutorial_02")) {
            tap_item(h, page->find("mc/next_btn").get());
        } else {
            for (const auto& p : b->money_array) {
                if (p->parent() != b) continue;
                auto at = seen.try_emplace(p.get(), h.clock.now()).first;
                if (h.clock.now() - at->second < w.reaction_ms) continue;
                auto picture = p->optional_child("mc");
                auto box = (picture ? picture : p)->stage_box();
                h.stage->pointer_move(0, 0);
                h.stage->pointer_move(box.x + box.w / 2, box.y + box.h / 2);
            }
            auto place = [&](int type, cell c) {
                if (!(b->money + 1 > h.doc->soldier_price[type])) return false;
                tap_item(h, b->find("some_mc/slot_0" + std::to_string(type)).get());
                tap_item(h, field_cell_at(*b, c));
                return true;
            };
            if (!money_maker_placed) {
                money_maker_placed = place(7, w.money_maker);
            } else if (next_rifleman < w.riflemen.size()) {
                auto shown = marked_cells(*b);
                bool by_mark = w.follow_marks && !shown.empty();
                if (place(1, by_mark ? shown.front() : w.riflemen[next_rifleman])) {
                    if (by_mark) marked.push_back(shown.front());
                    ++next_rifleman;
                }
            }
        }
        h.advance(step);
    }
    return {false, b->lives, "none", marked};
}

// A fresh profile's level `n`, on the random numbers of `seed`.
inline result play_level(int n, unsigned long long seed, const way& w = {}) {
    game_harness h;
    h.fake.rng.state = seed;
    h.start();
    h.dismiss_sponsor();
    h.doc->unlocked_soldiers = 1;
    h.doc->screens.add_level(n, h.doc->screens.shown_screen());
    return play(h, w);
}

}  // namespace newcomer
