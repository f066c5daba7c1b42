// Parts looked up by name: a declared one is found, an optional one may be absent, and a name that
// is not there is reported with the owner and the path, and answered with an item on no stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/item.h"
#include "engine/stage.h"

namespace {

std::vector<std::string> reported;

void note(const engine::item& owner, std::string_view path) {
    reported.push_back(owner.cls + ":" + std::string(path));
}

std::shared_ptr<engine::item> named(const char* name, const char* cls = "item") {
    auto it = std::make_shared<engine::item>(cls);
    it->name = name;
    return it;
}

TEST(parts, a_missing_part_is_reported_and_stood_in_for_an_optional_one_is_not) {
    auto stage = engine::stage::create();
    auto dialog = named("pause_screen", "pause_screen");
    auto panel = named("mc");
    auto ok = named("ok_btn");
    panel->add_child(ok);
    dialog->add_child(panel);
    stage->add_child(dialog);

    reported.clear();
    auto before = engine::on_missing_part(note);
    EXPECT_EQ(dialog->child("mc"), panel);
    EXPECT_EQ(dialog->descendant("mc/ok_btn"), ok);
    EXPECT_EQ(dialog->optional_child("title_txt"), nullptr);
    EXPECT_EQ(dialog->find("mc/gone"), nullptr);
    EXPECT_TRUE(reported.empty());

    auto spare = dialog->child("gold_btn");
    auto deep = dialog->descendant("mc/cont_btm");
    engine::on_missing_part(before);
    EXPECT_EQ(reported, (std::vector<std::string>{"pause_screen:gold_btn", "pause_screen:mc/cont_btm"}));
    ASSERT_NE(spare, nullptr);
    ASSERT_NE(deep, nullptr);
    // What the code then gives the stand-ins is drawn nowhere and changes no part.
    EXPECT_FALSE(spare->on_stage());
    EXPECT_EQ(deep->name, "cont_btm");
    spare->text = "Continue";
    EXPECT_EQ(dialog->children().size(), 1u);
    EXPECT_EQ(panel->children().size(), 1u);
}

}  // namespace
