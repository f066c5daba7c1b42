// What a scripted dump shows of a battle: its fields and every unit it has listed.
#include "battle/level_screen.h"

namespace battle {

namespace {

using engine::json_writer;

// Writes keys into an object the caller has already opened, so call it only between begin_object
// and end_object. The battle is compared by address: on_screen is false for a unit that is still
// listed but is no longer a direct child of it.
void write_place(json_writer& j, const engine::item& it, const engine::item& battle) {
    j.key("class").value(it.cls).key("x").value(it.x).key("y").value(it.y);
    // A unit shows its state on its inner animation `mc`; a plain picture on itself.
    auto mc = it.optional_child("mc");
    j.key("on_screen").value(it.parent() == &battle).key("variant").value((mc ? *mc : it).pic.variant);
}

// Writes one object per unit in list order, and an empty array for an empty list. Unit must have
// health and alive, so pickups and bullets get loops of their own in dump_extra.
template <class Unit>
void write_units(json_writer& j, const char* key, const std::vector<std::shared_ptr<Unit>>& list,
                 const engine::item& battle) {
    j.key(key).begin_array();
    for (const auto& u : list) {
        j.begin_object();
        write_place(j, *u, battle);
        j.key("health").value(u->health).key("alive").value(u->alive);
        j.end_object();
    }
    j.end_array();
}

}  // namespace

// The unit arrays go beside the "battle" object, not inside it, so the caller must have an object
// open.
void level_screen::dump_extra(json_writer& j) {
    auto length = [](const auto& list) { return static_cast<double>(list.size()); };
    j.key("battle").begin_object();
    j.key("level").value(def_.number).key("game_running").value(running()).key("money").value(money);
    j.key("lives")
        .value(lives)
        .key("sel_soldier")
        .value(sel_soldier)
        .key("zombies_amount")
        .value(zombies_amount);
    j.key("zombies_in_level").value(length(zombies_in_level)).key("next_zombie").value(next_zombie);
    j.key("zombie_timer").value(zombie_timer).key("able_to_spawn").value(able_to_spawn);
    // These array keys hold counts only; the units follow further down. A count includes units
    // whose on_screen is false.
    j.key("able_timer").value(able_timer).key("zombies_array").value(length(zombies_array));
    j.key("soldiers_array").value(length(soldiers_array)).key("money_array").value(length(money_array));
    j.key("reward_shown").value(reward_shown).key("quest_num").value(quest_num);
    j.key("ended").value(ended_).key("end_watch").value(end_watch_running());
    j.key("mode").value(relaxed_ ? "relaxed" : "normal");
    j.end_object();

    write_units(j, "zombies", zombies_array, *this);
    write_units(j, "soldiers", soldiers_array, *this);
    j.key("pickups").begin_array();
    for (const auto& p : money_array) {
        j.begin_object();
        write_place(j, *p, *this);
        j.end_object();
    }
    j.end_array();
    j.key("bullets").begin_array();
    // Bullets are found by class prefix among the battle's direct children, so one held deeper in
    // the tree would not be listed.
    for (const auto& c : children())
        if (c->cls.starts_with("bullet_")) {
            j.begin_object();
            write_place(j, *c, *this);
            j.end_object();
        }
    j.end_array();
}

// Scripts may hand a battle money or lives, to stage a demo or a test.
bool level_screen::set_field(const std::string& name, double value) {
    // The value is stored as given. Any other name changes nothing and returns false, which tells
    // the caller it was not taken.
    if (name == "money")
        money = value;
    else if (name == "lives")
        lives = value;
    else
        return false;
    return true;
}

}  // namespace battle
