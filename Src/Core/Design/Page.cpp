#include "Core/Design/Page.h"

#include "Core/ActionBase/Action.h"

#include <QEvent>

namespace Quillax {

TFormPage::TFormPage(const QString& pageName) : TFormBuilder(this), FPageName(pageName) {}

bool TFormPage::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        Arrange();
    return QWidget::event(event);
}

void TActionPage::ReadActionData(const TRef<TJQAction>& action)
{
    SetExpander(action);
    Read(action);
}

void TActionPage::WriteActionData(const TRef<TJQAction>& action)
{
    Write(action);
}

TJQAction* TActionPage::Action() const
{
    return Serves<TJQAction>() ? &Subject<TJQAction>() : nullptr;
}

std::vector<IPropertyPage*> TActionPage::Siblings() const
{
    const IPropertyPageOwner* owner = nullptr;
    for (const QWidget* parent = parentWidget(); parent && !owner; parent = parent->parentWidget())
        owner = Supports<const IPropertyPageOwner>(parent);
    std::vector<IPropertyPage*> pages;
    for (int index = 0; owner && index < owner->GetPageCount(); ++index)
        pages.push_back(owner->GetPage(index));
    return pages;
}

void TOptionsPage::ReadOptions(TJQOptionsObject& options)
{
    SetExpander(OptionsService()->GetStringExpander());
    Read(RefTo(&options));
}

void TOptionsPage::WriteOptions(TJQOptionsObject& options)
{
    Write(RefTo(&options));
}

} // namespace Quillax
