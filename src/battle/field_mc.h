#pragma once
#include <functional>
#include <memory>

#include "contract/unit_api.h"
#include "engine/item.h"

class documentClass;

namespace battle {

class battle_screen;

// A field cell: tapped with a soldier type selected, it charges the price from the battle money
// and puts that soldier on its placement point, which lies exactly on a lane.
class field_mc : public engine::item {
public:
    using soldier_maker = std::function<std::shared_ptr<units::soldier>(int type)>;
    field_mc(documentClass& doc, soldier_maker make);

    struct point {
        double x, y;
    };
    // The anchor `point_mc` in battle coordinates.
    point getPointXY() const;
    // Where the soldier stands: the anchor cut to whole units, one unit lower.
    point placement_point() const;

    void onClick();
    int getSelectedSoldier() const;
    bool checkIfFieldIsEmpty() const;
    bool checkEnoughMoney(int type);
    void placeSoldier(int type);

private:
    battle_screen* battle() const;

    documentClass& doc;
    soldier_maker make_;
};

}  // namespace battle
