/*
 * Serialises the running game into one JSON string. dump_game() opens the root object, writes the
 * time and the shown screen's class, then passes the same writer to write_profile(), to the shown
 * screen for its own keys and to write_tree(), which recurses from the stage. Since they share one
 * writer, each key needs exactly one value after it, and whatever a helper begins it must end
 * before it returns.
 */
#include "script/dump.h"

#include "engine/json_writer.h"
#include "shell/game_root.h"

namespace script {

using engine::json_writer;

namespace {

void write_tree(json_writer& j, const engine::item& it) {
    j.begin_object();
    if (!it.name.empty()) j.key("name").value(it.name);
    j.key("class").value(it.cls);
    if (!it.pic.art.empty()) j.key("variant").value(it.pic.variant);
    j.key("x").value(it.x).key("y").value(it.y);
    // One positive side is enough for a box; an item with neither has no such key.
    if (it.w > 0 || it.h > 0)
        j.key("box").begin_array().value(it.box_x).value(it.box_y).value(it.w).value(it.h).end_array();
    j.key("opacity").value(it.opacity).key("visible").value(it.visible);
    if (it.is_text) j.key("text").value(it.text);
    // The item's own fields land in the same object as the common keys, so an override has to
    // write whole key and value pairs and leave the object open.
    it.dump_fields(j);
    j.key("children").begin_array();
    for (auto& c : it.children()) write_tree(j, *c);
    j.end_array();
    j.end_object();
}

void write_profile(json_writer& j, shell::game_root& doc) {
    j.begin_object();
    for (auto& f : doc.profile.all_fields()) {
        j.key(f.key);
        // A field that is not a double must be a bool here: std::get throws on another
        // alternative, so a new field type needs its own branch.
        if (auto* d = std::get_if<double*>(&f.ptr))
            j.value(**d);
        else
            j.value(*std::get<bool*>(f.ptr));
    }
    for (int n = 1; n <= profile::level_count; ++n)
        j.key(profile::level_name(n, "lvl")).value(doc.profile.level_lvl[n]);
    for (int q = 1; q <= profile::quest_count; ++q) {
        j.key(profile::quest_name(q, "energy")).value(doc.profile.quest_energy[q]);
        j.key(profile::quest_name(q, "reward")).value(doc.profile.quest_reward[q]);
    }
    for (int t = 1; t <= 7; ++t) j.key(profile::soldier_name(t, "price")).value(doc.profile.soldier_price[t]);
    const std::pair<const char*, profile::attribute> lists[] = {{"healthPrices", profile::attribute::health},
                                                                {"rangePrices", profile::attribute::range},
                                                                {"damagePrices", profile::attribute::damage}};
    for (int t = 1; t <= profile::soldier_types; ++t)
        for (auto& [what, a] : lists) {
            j.key(profile::soldier_name(t, what)).begin_array();
            for (auto& p : profile::fixed_tables::prices(t, a)) {
                // Gem prices go out as numbers and the other kinds as their text, so one array can
                // mix both.
                if (p.k == profile::upgrade_price::kind::gems)
                    j.value(p.gems);
                else
                    j.value(p.text());
            }
            j.end_array();
        }
    j.key("mainThemeChannel").value(doc.profile.main_theme_channel);
    j.end_object();
}

}  // namespace

std::string dump_game(shell::game_root& doc) {
    json_writer j;
    j.begin_object();
    j.key("time_ms").value(static_cast<double>(doc.clock.now()));
    // With no screen shown the key stays and holds an empty string.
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
