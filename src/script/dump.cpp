/*
 * Turns the running game into one JSON string: clock time, shown screen, profile and the tree of
 * items on the stage. dump_game() opens the outer object and the helpers write into the same
 * json_writer in turn, so each must close what it opens and follow a key with its value. Items and
 * screens add their own fields through dump_fields() and dump_extra(), inside the object open at
 * that moment.
 */
#include "script/dump.h"

#include "engine/json_writer.h"
#include "shell/document_class.h"

namespace script {

using engine::json_writer;

namespace {

// Goes depth first, with children in their stored order. An item without a name, art or size omits
// that key, so a reader must allow for its absence.
void write_tree(json_writer& j, const engine::item& it) {
    j.begin_object();
    if (!it.name.empty()) j.key("name").value(it.name);
    j.key("class").value(it.cls);
    if (!it.pic.art.empty()) j.key("variant").value(it.pic.variant);
    j.key("x").value(it.x).key("y").value(it.y);
    if (it.w > 0 || it.h > 0)
        j.key("box").begin_array().value(it.box_x).value(it.box_y).value(it.w).value(it.h).end_array();
    j.key("opacity").value(it.opacity).key("visible").value(it.visible);
    if (it.is_text) j.key("text").value(it.text);
    it.dump_fields(j);
    j.key("children").begin_array();
    for (auto& c : it.children()) write_tree(j, *c);
    j.end_array();
    j.end_object();
}

void write_profile(json_writer& j, documentClass& doc) {
    j.begin_object();
    for (auto& f : doc.all_fields()) {
        j.key(f.key);
        // What is not a double* must be a bool*: std::get throws on another alternative, so a new
        // field type needs its own branch here.
        if (auto* d = std::get_if<double*>(&f.ptr))
            j.value(**d);
        else
            j.value(*std::get<bool*>(f.ptr));
    }
    for (int n = 1; n <= shell::level_count; ++n) j.key(shell::level_name(n, "lvl")).value(doc.level_lvl[n]);
    for (int q = 1; q <= shell::quest_count; ++q) {
        j.key(shell::quest_name(q, "energy")).value(doc.quest_energy[q]);
        j.key(shell::quest_name(q, "reward")).value(doc.quest_reward[q]);
    }
    for (int t = 1; t <= 7; ++t) j.key(shell::soldier_name(t, "price")).value(doc.soldier_price[t]);
    const std::pair<const char*, shell::attribute> lists[] = {{"healthPrices", shell::attribute::health},
                                                              {"rangePrices", shell::attribute::range},
                                                              {"damagePrices", shell::attribute::damage}};
    for (int t = 1; t <= shell::soldier_types; ++t)
        for (auto& [what, a] : lists) {
            j.key(shell::soldier_name(t, what)).begin_array();
            // A gems price is written as a number and other kinds as their text, so one array can
            // mix numbers and strings.
            for (auto& p : shell::fixed_tables::prices(t, a)) {
                if (p.k == shell::upgrade_price::kind::gems)
                    j.value(p.gems);
                else
                    j.value(p.text());
            }
            j.end_array();
        }
    j.key("mainThemeChannel").value(doc.main_theme_channel);
    j.end_object();
}

}  // namespace

std::string dump_game(documentClass& doc) {
    json_writer j;
    j.begin_object();
    j.key("time_ms").value(static_cast<double>(doc.clock.now()));
    // With no screen shown the value is an empty string, and dump_extra() below is skipped.
    j.key("screen").value(doc.screens.shown_screen() ? doc.screens.shown_screen()->cls : std::string());
    j.key("profile");
    write_profile(j, doc);
    if (auto* shown = doc.screens.shown_screen()) shown->dump_extra(j);
    j.key("tree");
    write_tree(j, doc.stage);
    j.end_object();
    return j.str();
}

}  // namespace script
