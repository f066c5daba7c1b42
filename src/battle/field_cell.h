#pragma once
#include <functional>
#include <memory>

#include "contract/unit_api.h"
#include "engine/item.h"

namespace shell {
class game_root;
}

namespace battle {

class battle_screen;

// A field cell: tapped with a soldier type selected, it charges the price from the battle money
// and puts that soldier on its placement point, which lies exactly on a lane.
class field_cell : public engine::item {  // field_mc
public:
    using soldier_maker = std::function<std::shared_ptr<units::soldier>(int type)>;
    field_cell(shell::game_root& doc, soldier_maker make);

    struct point {
        double x, y;
    };
    // The anchor `point_mc` in battle coordinates.
    point anchor_point() const;  // getPointXY
    // Where the soldier stands: the anchor cut to whole units, one unit lower.
    point placement_point() const;

    void on_click();                       // onClick
    int get_selected_soldier() const;      // getSelectedSoldier
    bool check_if_field_is_empty() const;  // checkIfFieldIsEmpty
    bool check_enough_money(int type);     // checkEnoughMoney
    void place_soldier(int type);          // placeSoldier

private:
    battle_screen* battle() const;

    shell::game_root& doc;
    soldier_maker make_;
};

}  // namespace battle
