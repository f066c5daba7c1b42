/*
 * Marks a blow by flashing the struck unit and adding a spark, which watches its own animation
 * each tick and removes itself at the last picture.
 */
#include "units/impact_spark.h"

#include "contract/battle_screen.h"

namespace units {

impact_spark::impact_spark(const unit_services& d, int variant) : unit(d, "impact_mc") {
    show(variant);
    part("mc").pic.playing = true;
}

void impact_spark::on_add() {
    ticking_ = each_tick(when_halted::goes_on, [this] {
        auto& mc = part("mc");
        if (mc.pic.frame >= mc.pic.frames - 1) {
            stop(ticking_);
            remove_from_parent();
        }
    });
}

void show_hit(unit& struck, double spot_x, double spot_y, int spark_variant) {
    if (auto* b = struck.battle()) {
        auto spark = std::make_shared<impact_spark>(struck.game, spark_variant);
        b->screen_item().add_child(spark);
        spark->x = struck.x + spot_x;
        spark->y = struck.y;
        // Only the picture moves to the height of the blow; the spark's own y stays the struck
        // unit's.
        spark->child("mc")->y += spot_y;
    }
    struck.flash_hit();
}

}  // namespace units
