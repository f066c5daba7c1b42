#pragma once
#include <array>
#include <cstddef>

namespace profile {

// Every sound effect of the game. Each plays its asset once, centred, at the volume of its row in
// sound_table; a second call overlaps the first.
enum class sound {
    click,
    cash,
    gem,
    error,
    level_start,
    battle_shown,
    win,
    loss,
    soldier_deploy,
    shovel,
    shot,
    sniper_shot,
    bomb,
    zombie,
    zombie_attack,
    fruit,
};

struct sound_row {
    sound which;
    const char* asset;
    double volume;  // 0..1
};

// One row per sound, in the order of the enumeration; each names the operation it was written as.
inline constexpr std::array<sound_row, 16> sound_table = {{
    {sound::click, "clicksound", 1},                 // clickSound: buttons of screens and dialogs
    {sound::cash, "cashSound", 1},                   // play_cash_sound and play_cash_sound_02
    {sound::gem, "gemSound", 0.3},                   // play_gem_sound: a level-up, the shops
    {sound::error, "errorSound2", 1},                // play_error_sound: a card or cell refuses
    {sound::level_start, "LevelStartSound", 1},      // play_level_start_sound
    {sound::battle_shown, "levelSound", 0.5},        // playLevelSound: a battle screen is shown
    {sound::win, "winSound", 1},                     // play_win_sound
    {sound::loss, "lossSound", 1},                   // play_loss_sound
    {sound::soldier_deploy, "soldierDeploy", 0.15},  // play_soldier_deploy: soldier types 1 to 6
    {sound::shovel, "shovelSound", 0.35},            // play_shovel_sound: soldier type 7
    {sound::shot, "shotSound1", 0.2},                // playShoot01: soldier type 1, every bullet
    {sound::sniper_shot, "sniperSound", 0.2},        // playShoot02: soldier types 3, 4 and 6
    {sound::bomb, "bombSound", 0.5},                 // play_bomb_sound
    {sound::zombie, "zombieSound", 0.5},             // playZombieSound
    {sound::zombie_attack, "attachSound", 0.35},     // play_attack_sound_01
    {sound::fruit, "fruitSound", 1},                 // the money maker's own drop of money
}};

constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < sound_table.size(); ++i)
        if (static_cast<std::size_t>(sound_table[i].which) != i) return false;
    return true;
}
static_assert(rows_in_order(), "sound_table holds one row per sound, in the enumeration's order");

constexpr const sound_row& row_of(sound s) {
    return sound_table[static_cast<std::size_t>(s)];
}

}  // namespace profile
