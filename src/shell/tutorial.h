#pragma once
#include <string>
#include <vector>

#include "shell/dialog.h"

namespace shell {

// A paged tutorial: `next_btn` turns the pages (the panel's variants, each with its words in
// info_txt) and on the last page closes the tutorial.
class paged_tutorial : public dialog {
public:
    paged_tutorial(game_root& doc, std::string cls, std::vector<std::string> pages, double rest_y);

    int page() const { return page_; }
    int pages() const { return static_cast<int>(pages_.size()); }
    void next_click();

protected:
    void added_to_stage() override;
    // Runs on the last page's tap, just before the tutorial removes itself.
    virtual void finished() {}

private:
    void show_page(int n);

    std::vector<std::string> pages_;
    double rest_y_;
    int page_ = 1;
};

}  // namespace shell
