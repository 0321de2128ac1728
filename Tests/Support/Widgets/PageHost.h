#pragma once

// The studio's dialog of pages.
//
//     UseWidgets();
//     auto run = Prepare(Action("action.file.copy"));
//     TPageHost pages(run.Find());
//     Click(pages, "chkRecurse");
//     EXPECT_FALSE(IsEnabled(pages, "chkForce"));
//     pages.Write();
//     EXPECT_EQ(run.Property("Force"), "True");

#include "Core/Design/Page.h"
#include "Support/Widgets/User.h"

#include <QTabWidget>

namespace Quillax::Test {

/// Shows the pages as tabs, and reads the object into them.
class TPageHost : public QTabWidget, public IPropertyPageOwner {
public:
    /// By default the pages that are registered for its class. Its project becomes the one that the studio edits.
    explicit TPageHost(TJQAction& action, const TPropertyPageClasses& pages = {});
    explicit TPageHost(TJQOptionsObject& options, const TOptionPages& pages = {});
    ~TPageHost() override;

    /// Whether every page accepts its entries.
    bool Validate();
    void Write();

    TObject& Subject() const { return *FSubject; }
    int GetPageCount() const override { return count(); }
    IPropertyPage* GetPage(int index) const override { return dynamic_cast<IPropertyPage*>(widget(index)); }

private:
    void Open();

    TRef<TObject> FSubject;
};

/// What holds for all pages: values survive reading and writing, however awkward, and editing a bound control changes
/// its property. Also saves the pictures. `Test.Pages` does this for all registered classes; these two are for others.
void CheckActionPages(const TClassInfo& actionClass, const TPropertyPageClasses& pages);
void CheckOptionPages(TJQOptionsObject& options, const TOptionPages& pages);

} // namespace Quillax::Test
