#pragma once
#include "engine/item.h"

class documentClass;

namespace clocks {

// The one-second clock that keeps the experience threshold a whole number. It lives on the stage
// for the whole run.
class code_holder : public engine::item {
public:
    explicit code_holder(documentClass& doc) : engine::item("code_holder"), doc_(doc) { takes_taps = false; }
    void onTick();

protected:
    void added_to_stage() override;

private:
    documentClass& doc_;
};

}  // namespace clocks
