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
    // Without a list, each goes near the house on a lane of `lanes`: first where a zombie walks
    // with the fewest riflemen, else on the lane with the fewest, the first listed on a tie.
    std::vector<cell> riflemen{{3, 1}, {3, 2}, {3, 3}, {3, 4}};
    std::vector<int> lanes{3};
    int most_riflemen = 4;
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

inline bool taken(battle::level_screen& b, cell c) {
    auto* at = field_cell_at(b, c);
    for (const auto& s : b.soldiers_array)
        if (s->parent() == &b && s->x >= at->x && s->x < at->x + at->w && s->y == at->y + at->h) return true;
    return false;
}

// Where a newcomer without a list puts the next rifleman.
inline cell next_cell(battle::level_screen& b, const way& w) {
    auto riflemen_on = [&](int lane) {
        int n = 0;
        for (const auto& s : b.soldiers_array)
            n += s->parent() == &b && s->cls == "soldier_01" && s->y == battle::lane_y[lane - 1];
        return n;
    };
    auto zombie_on = [&](int lane) {
        for (const auto& z : b.zombies_array)
            if (z->parent() == &b && z->y == battle::lane_y[lane - 1] && z->opacity > 0) return true;
        return false;
    };
    int best = 0;
    for (bool need_zombie : {true, false}) {
        for (int lane : w.lanes)
            if ((!need_zombie || zombie_on(lane)) && (!best || riflemen_on(lane) < riflemen_on(best))) best = lane;
        if (best) break;
    }
    for (int col = 1; col <= 9; ++col)
        if (!taken(b, {best, col})) return {best, col};
    return {best, 9};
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
                if (!(b->money + 1 > h.doc->profile.soldier_price[type])) return false;
                tap_item(h, b->find("some_mc/slot_0" + std::to_string(type)).get());
                tap_item(h, field_cell_at(*b, c));
                return true;
            };
            if (!money_maker_placed) {
                money_maker_placed = place(7, w.money_maker);
            } else if (next_rifleman < (w.riflemen.empty() ? w.most_riflemen : w.riflemen.size())) {
                auto shown = marked_cells(*b);
                bool by_mark = w.follow_marks && !shown.empty();
                cell to = by_mark ? shown.front()
                          : w.riflemen.empty() ? next_cell(*b, w)
                                               : w.riflemen[next_rifleman];
                if (place(1, to)) {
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
inline result play_level(int n, unsigned long long seed, const way& w = {}, bool relaxed = false) {
    game_harness h;
    h.fake.rng.state = seed;
    h.doc->play_settings.relaxed = relaxed;
    h.start();
    h.dismiss_sponsor();
    h.doc->profile.unlocked_soldiers = 1;
    h.doc->screens.add_level(n, h.doc->screens.shown_screen());
    return play(h, w);
}

}  // namespace newcomer
