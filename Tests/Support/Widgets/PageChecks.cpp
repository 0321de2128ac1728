#include "Core/ActionBase/Action.h"
#include "Core/Object/PropertyText.h"
#include "Platform/Reflection/ValueTraits.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <random>

namespace Quillax::Test {

namespace {

using TOpenPages = std::function<std::unique_ptr<TPageHost>()>;

/// What no control would show as it is: out of range, in no list, with blanks, breaks and repeats.
std::optional<TVariant> AwkwardValue(const TTypeInfo& type, int round)
{
    switch (type.Kind) {
    case TTypeKind::Boolean:
        return TVariant(round % 2 == 1);
    case TTypeKind::Integer:
    case TTypeKind::Int64:
        return TVariant(round % 2 ? 2147483647 : -77777);
    case TTypeKind::Enumeration:
        return TVariant((type.Enum->Count() - 1 + round) % type.Enum->Count());
    case TTypeKind::Set:
        return TVariant(round % 2 ? -1 : 0x55555555);
    case TTypeKind::Float:
        return TVariant(-1234.5678);
    case TTypeKind::DateTime:
        return TVariant(TDateTime(round % 2 ? 45000.123456789 : -1.25));
    case TTypeKind::Char:
        return TVariant("\t");
    case TTypeKind::String:
        return TVariant(round % 2 ? " a\"%b%\r\n\t<é\u00a0€>,;\n" : "NoSuchName");
    case TTypeKind::Strings:
        return ToVariant(TStrings{" z=y=x", "", "a", "a", "no separator", ""});
    default:
        return {};
    }
}

void SetAwkwardValues(TObject& subject, int round)
{
    for (const TPropertyInfo* property : subject.ClassInfo().Properties) {
        const bool isCommon =
            TJQAction::StaticClassInfo().FindProperty(property->Name) && Supports<TJQAction>(&subject);
        const auto value = AwkwardValue(property->Type, round);
        // A setter may refuse; the property then keeps what it had.
        if (value && !isCommon && property->IsPublished && property->CanWrite())
            RaisedBy([&] { property->Set(subject, *value); });
    }
}

QStringList Snapshot(const TObject& subject)
{
    QStringList lines;
    for (const TPropertyInfo* property : GetPropertyList(subject, false))
        if (property->CanWrite())
            lines << property->Name + '=' + GetPropAsString(subject, *property);
    return lines;
}

void CheckValuesSurvive(TObject& subject, const TOpenPages& open)
{
    const QStringList before = Snapshot(subject);
    const auto pages = open();
    // A page names, in its "rewrites" property, what it writes back on purpose whatever was read.
    QStringList rewritten;
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        rewritten += pages->widget(index)->property("rewrites").toStringList();
    }
    pages->Write();
    const QStringList after = Snapshot(subject);
    for (int index = 0; index < before.size(); ++index) {
        if (rewritten.contains(before[index].section(u'=', 0, 0)))
            continue;
        EXPECT_EQ(after.value(index), before[index]) << "changed by opening the pages and pressing OK";
    }
}

void Toggle(auto& item)
{
    item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool EditRows(QWidget* widget, int attempt)
{
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (list->count() > 0 && list->item(0)->data(Qt::CheckStateRole).isValid())
            Toggle(*list->item(0));
        else if (list->count() > 0)
            delete list->takeItem(0);
        else
            list->addItem(u"Item%1"_s.arg(attempt));
        return true;
    }
    auto* table = qobject_cast<QTableWidget*>(widget);
    if (!table)
        return false;
    if (table->rowCount() > 0 && table->item(0, 0)->data(Qt::CheckStateRole).isValid())
        return Toggle(*table->item(0, 0)), true;
    const QSignalBlocker quiet(table);
    table->insertRow(0);
    for (int column = 0; column < table->columnCount(); ++column)
        table->setItem(0, column, new QTableWidgetItem(QString::number(attempt + 7)));
    return true;
}

/// Chooses otherwise, if the widget is one for choosing.
bool EditChoice(QWidget* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->count() > (combo->currentIndex() < 0 ? 0 : 1))
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        static_cast<QAbstractButton*>(widget)->click();
    else
        return false;
    return true;
}

/// False when a user could not change it either.
bool Edit(QWidget* widget, int attempt)
{
    const QString text = QString::number(attempt + 7);
    if (widget->property("readOnly").toBool())
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(text);
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget))
        spin->stepBy(spin->value() < spin->maximum() ? 1 : -1);
    else if (auto* date = qobject_cast<QDateTimeEdit*>(widget))
        date->setDateTime(QDateTime(QDate(2001, 2, 3 + attempt), QTime(4, 5, attempt), Qt::UTC));
    else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
        calendar->setSelectedDate(calendar->selectedDate().addDays(1));
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* group = widget->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly))
        group->button((group->checkedId() + 1) % int(group->buttons().size()))->setChecked(true);
    else
        return EditChoice(widget) || EditRows(widget, attempt);
    return true;
}

std::vector<TFormControl*> ControlsOf(const TPageHost& pages)
{
    std::vector<TFormControl*> controls;
    for (int index = 0; index < pages.count(); ++index)
        if (const auto* form = dynamic_cast<TFormPage*>(pages.widget(index)))
            std::ranges::copy(form->Controls(), std::back_inserter(controls));
    return controls;
}

/// Makes other choices at random until the control can be used.
bool Unlock(TPageHost& pages, const TFormControl& control)
{
    const auto controls = ControlsOf(pages);
    std::mt19937 random(1);
    for (std::size_t step = 0; step < 20 * controls.size(); ++step) {
        if (control.IsBound() && control.IsEnabled() && control.IsVisible())
            return true;
        if (const TFormControl* other = controls[random() % controls.size()]; other->IsVisible())
            EditChoice(other->Widget());
    }
    return false;
}

void CheckEditsAreWritten(TObject& subject, const TOpenPages& open)
{
    const auto pages = open();
    for (const TFormControl* control : ControlsOf(*pages)) {
        if (!control->HasBinding() || !Unlock(*pages, *control))
            continue;
        pages->Write();
        const QVariant before = control->PropertyOf(subject);
        bool changed = false;
        // One edit may hit on the value that was there.
        for (int attempt = 0; attempt < 3 && !changed; ++attempt) {
            const bool edited = Edit(control->Widget(), attempt);
            pages->Write();
            changed = !edited || control->PropertyOf(subject) != before;
        }
        EXPECT_TRUE(changed) << "editing \"" << control->Name() << "\" does not change its property";
    }
}

void SavePictures(const TObject& subject, const TOpenPages& open)
{
    if (qEnvironmentVariableIsEmpty("QUILLAX_PICTURES"))
        return;
    const auto pages = open();
    pages->show();
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        SavePicture(*pages, subject.ClassInfo().Name + '.' + pages->tabText(index));
    }
}

void CheckPages(TObject& subject, const TOpenPages& open)
{
    SCOPED_TRACE(subject.ClassInfo().Name.toStdString());
    const TScriptedDialogs dialogs;
    const auto check = [&] {
        SavePictures(subject, open);
        CheckValuesSurvive(subject, open);
        CheckEditsAreWritten(subject, open);
        for (int round = 0; round < 4; ++round) {
            SetAwkwardValues(subject, round);
            CheckValuesSurvive(subject, open);
        }
    };
    EXPECT_EQ(RaisedBy(check), "(nothing raised)");
    EXPECT_THAT(dialogs.Messages, testing::IsEmpty());
}

} // namespace

void CheckActionPages(const TClassInfo& actionClass, const TPropertyPageClasses& pages)
{
    static const TClassInfo* current;
    current = &actionClass;
    const TNode::TClassOf classOf = []() -> const TClassInfo& { return *current; };
    const auto run = Prepare(Variable("AnyType"), Variable("Text", "x"), Variable("Number", 1), TNode(classOf, {}));
    TJQAction& action = run.Find();
    CheckPages(action, [&] { return std::make_unique<TPageHost>(action, pages); });
}

void CheckOptionPages(TJQOptionsObject& options, const TOptionPages& pages)
{
    CheckPages(options, [&] { return std::make_unique<TPageHost>(options, pages); });
}

} // namespace Quillax::Test
