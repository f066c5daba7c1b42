/*
 * Plays parsed script steps against the game that a script_host lends. run_script() takes the
 * lines in order and visits each step with line_runner, which has one call operator per step type
 * and returns an error text, empty on success. The operators act through the host's stage, clock,
 * hooks and game root, so each line meets the state that the lines before it left. A failing line
 * is logged and ends the run with 2; a quit line, a stopped host or the end of the script gives 0.
 */
#include "script/script_runner.h"

#include <algorithm>
#include <fstream>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "script/dump.h"
#include "script/options.h"
#include "script/script_clock.h"
#include "shell/game_root.h"

namespace script {

namespace {

// Runs one line; returns what went wrong, or nothing.
class line_runner {
public:
    explicit line_runner(script_host& h) : h_(h) {}

    // Advances virtual time in display-tick steps so that a run ends the moment it is stopped.
    std::string operator()(const step::wait& w) {
        // A host with this hook does the waiting itself; without it, virtual time is moved below.
        if (h_.play_live) {
            h_.play_live(w.ms);
            return {};
        }
        if (h_.standing_still()) return {};
        for (std::int64_t left = w.ms; left > 0 && !h_.stopped();) {
            // At least 1 ms, so the loop goes forward even when a tick is already due. With 10 ms
            // left and the next tick 16 ms off, the step is 10.
            std::int64_t next = std::max<std::int64_t>(1, h_.clock.next_tick_due() - h_.clock.now());
            std::int64_t by = std::min(left, next);
            h_.clock.advance(by);
            left -= by;
        }
        return {};
    }
    std::string operator()(const step::tap_at& t) {
        h_.stage.pointer_down(t.x, t.y);
        h_.stage.pointer_up(t.x, t.y);
        return {};
    }
    std::string operator()(const step::tap_item& t) {
        auto centre = shown_item_centre(h_.doc, t.path);
        if (!centre) return "no shown item " + quote_prefix(t.path);
        // Goes through the stage as a press at the item's centre and does not call the item
        // directly.
        return (*this)(step::tap_at{centre->first, centre->second});
    }
    std::string operator()(const step::slide& s) {
        constexpr int moves = 20;
        h_.stage.pointer_down(s.x1, s.y1);
        // i runs from 1 to 20, so the last move reaches the end point before the release: a slide
        // from 0 to 100 moves to 5, 10 and so on up to 100.
        for (int i = 1; i <= moves; ++i)
            h_.stage.pointer_move(s.x1 + (s.x2 - s.x1) * i / moves, s.y1 + (s.y2 - s.y1) * i / moves);
        h_.stage.pointer_up(s.x2, s.y2);
        return {};
    }
    std::string operator()(const step::key& k) {
        h_.stage.key_down(k.back ? engine::key::back : engine::key::other);
        return {};
    }
    std::string operator()(const step::focus& f) {
        h_.stage.focus(f.gained);
        return {};
    }
    std::string operator()(const step::clock& c) {
        h_.local.set(c.weekday, c.hour, c.minute, c.second);
        return {};
    }
    std::string operator()(const step::shot& s) {
        return h_.shot(s.file) ? "" : "cannot write " + quote_prefix(s.file);
    }
    std::string operator()(const step::dump& d) {
        std::ofstream out(d.file);
        out << dump_game(h_.doc) << '\n';
        return out ? "" : "cannot write " + quote_prefix(d.file);
    }
    std::string operator()(const step::set& s) {
        // The profile comes first, so a name known to both sets the profile field. A profile field
        // that refuses the value's type also falls through to the screen.
        if (set_profile_field(s) || set_screen_field(s)) return {};
        return "no profile or screen field " + quote_prefix(s.field) + " that takes that value";
    }
    std::string operator()(const step::quest& q) {
        // Quest n's battle straight away, as its card on the quests screen would start it.
        h_.doc.screens.add_level_quest(profile::quest_battle_of(q.n), h_.doc.screens.shown_screen());
        return {};
    }
    std::string operator()(const step::window& w) {
        h_.resize(w.w, w.h);
        return {};
    }
    std::string operator()(const step::speed& s) {
        h_.doc.set_battle_speed(s.times);
        return {};
    }
    std::string operator()(const step::language& l) {
        std::string problem;
        h_.doc.switch_language(l.code, [&problem, code = l.code](bool ok) {
            if (!ok) problem = "cannot speak " + code;
        });
        return problem;
    }
    std::string operator()(const step::window_shown& w) {
        // Without the hook, hiding is passed to the stage directly and showing does nothing here.
        if (h_.show_window)
            h_.show_window(w.shown);
        else if (!w.shown)
            h_.stage.hidden();
        return {};
    }
    // Rests from due time to due time, as the window's loop sleeps, drawing after each wake-up;
    // what it wanted is what a still screen costs, counted on virtual time.
    std::string operator()(const step::still& s) {
        // In these cases there is no virtual rest to count, so the line becomes a plain wait and
        // logs nothing.
        if (h_.play_live || h_.standing_still()) return (*this)(step::wait{s.ms});
        h_.draw_frame();  // what the screen showed before the rest is not the rest's
        const std::int64_t end = h_.clock.now() + s.ms;
        int wakes = 0, ticks = 0, frames = 0;
        while (!h_.stopped()) {
            // The nearer of the next due work and the longest rest allowed: at 1000, with work due
            // at 1500 and a longest rest of 200, the wake-up comes at 1200.
            const std::int64_t due = std::min(h_.clock.next_due(), h_.clock.now() + h_.longest_rest_ms);
            // A wake-up exactly at the end still belongs to this rest; a later one does not.
            if (due > end) break;
            // Compared before the clock advances, while next_tick_due() still names the tick that
            // this wake-up would run.
            if (!h_.clock.idle() && due == h_.clock.next_tick_due()) ++ticks;
            h_.clock.advance(due - h_.clock.now());
            ++wakes;
            if (h_.draw_frame()) ++frames;
        }
        // Spends what is left so that the line takes its full time: with the last wake-up at 1150
        // and the end at 1200, 50 ms more.
        if (!h_.stopped()) h_.clock.advance(end - h_.clock.now());
        h_.log("still " + std::to_string(s.ms) + " ms: " + std::to_string(wakes) + " wake-ups, " +
               std::to_string(ticks) + " display ticks, " + std::to_string(frames) + " frames");
        return {};
    }
    std::string operator()(const step::window_closed&) {
        if (h_.close_window)
            h_.close_window();
        else
            h_.doc.end_game();
        return {};
    }
    // run_script() leaves its loop before visiting a quit step; the operator is there because
    // std::visit needs a call for every alternative.
    std::string operator()(const step::quit&) { return {}; }

private:
    // Writes through the field's pointer only when the value's type fits: a bool field takes true
    // or false, a double field takes a number or null, which stores profile::unset. False means an
    // unknown key or an unfitting value.
    bool set_profile_field(const step::set& s) {
        for (auto& f : h_.doc.profile.all_fields()) {
            if (f.key != s.field) continue;
            if (auto* b = std::get_if<bool*>(&f.ptr)) {
                auto* flag = std::get_if<bool>(&s.value);
                if (flag) **b = *flag;
                return flag != nullptr;
            }
            double* d = std::get<double*>(f.ptr);
            if (std::holds_alternative<step::null_value>(s.value))
                *d = profile::unset;
            else if (auto* number = std::get_if<double>(&s.value))
                *d = *number;
            else
                return false;
            return true;
        }
        return false;
    }
    bool set_screen_field(const step::set& s) {
        // Screen fields take numbers only. The chain below stops before set_field() when there is
        // no number or no shown screen.
        auto* number = std::get_if<double>(&s.value);
        auto* shown = h_.doc.screens.shown_screen();
        return number && shown && shown->set_field(s.field, *number);
    }

    script_host& h_;
};

}  // namespace

// Searches from the shown screen, not from the stage. The result is empty when no screen is up,
// the path finds nothing or the item is not shown. Otherwise it is the middle of the stage box: a
// box at 100, 50 of 40 by 20 gives 120, 60.
std::optional<std::pair<double, double>> shown_item_centre(shell::game_root& doc, const std::string& path) {
    auto* shown = doc.screens.shown_screen();
    auto target = shown ? shown->find(path) : nullptr;
    if (!target || !target->shown()) return std::nullopt;
    auto b = target->stage_box();
    return std::pair{b.x + b.w / 2, b.y + b.h / 2};
}

int run_script(const std::vector<script_line>& lines, script_host& host) {
    line_runner run(host);
    for (const auto& l : lines) {
        // Asked before each line, so once the host has stopped, the remaining lines are skipped
        // without counting as an error.
        if (host.stopped() || std::holds_alternative<step::quit>(l.what)) break;
        // Only pointer and key steps are dropped while the host stands still; the others, such as
        // dump, set and window, are still visited.
        const bool input =
            std::holds_alternative<step::tap_at>(l.what) || std::holds_alternative<step::tap_item>(l.what) ||
            std::holds_alternative<step::slide>(l.what) || std::holds_alternative<step::key>(l.what);
        if (input && host.standing_still()) {
            host.stage.cancel_press();  // the notice to turn the window takes it
            continue;
        }
        std::string error = std::visit(run, l.what);
        if (!error.empty()) {
            host.log("script line " + std::to_string(l.number) + ": " + error);
            return 2;
        }
    }
    return 0;
}

}  // namespace script
