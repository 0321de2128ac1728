#include "Support/Widgets/PageHost.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/ProjectObjects/ProjectObjectService.h"

#include <QLayout>

namespace Quillax::Test {

TPageHost::TPageHost(TJQAction& action, const TPropertyPageClasses& pages) : FSubject(RefTo(&action))
{
    if (const auto project = action.GetProject())
        SetJQProjectObjectDesignServices(Create<TJQProjectObjectDesignServiceImpl>(project));
    for (const auto& make : pages.empty() ? ActionService()->GetActionPropertyPages(action.ClassInfo()) : pages) {
        IPropertyPage* page = make().release();
        addTab(&As<QWidget>(*page), page->PageName());
    }
    for (int index = 0; index < count(); ++index)
        GetPage(index)->ReadActionData(RefTo(&action));
    Open();
}

TPageHost::TPageHost(TJQOptionsObject& options, const TOptionPages& pages) : FSubject(RefTo(&options))
{
    for (const auto& make : pages.empty() ? OptionsService()->GetOptionInfoFor(options).value().PageClasses : pages) {
        IJQOptionPage* page = make().release();
        addTab(&As<QWidget>(*page), page->GetPageName());
        page->InitPage(nullptr);
        page->ReadOptions(options);
    }
    Open();
}

TPageHost::~TPageHost()
{
    blockSignals(true);
    SetJQProjectObjectDesignServices(nullptr);
}

void TPageHost::Open()
{
    const auto activate = [this] {
        if (auto* page = Supports<IPropertyPageActivate>(currentWidget()))
            page->OnPageActivate();
        else if (auto* optionPage = Supports<IJQOptionPage>(currentWidget()))
            optionPage->OnPageActivate();
    };
    connect(this, &QTabWidget::currentChanged, activate);
    activate();
    const int width = std::max(600, minimumSizeHint().width());
    int height = 440;
    for (int index = 0; index < count(); ++index)
        if (widget(index)->layout())
            height = std::max(
                {height, minimumSizeHint().height(), widget(index)->layout()->minimumHeightForWidth(width) + 40});
    resize(width, height);
}

bool TPageHost::Validate()
{
    for (int index = 0; index < count(); ++index)
        if (auto* page = Supports<IPropertyPageValidation>(widget(index)); page && !page->Validate())
            return false;
    return true;
}

void TPageHost::Write()
{
    for (int index = 0; index < count(); ++index)
        if (IPropertyPage* page = GetPage(index))
            page->WriteActionData(Supports<TJQAction>(FSubject));
        else
            As<IJQOptionPage>(*widget(index)).WriteOptions(As<TJQOptionsObject>(*FSubject));
}

} // namespace Quillax::Test
