#include "Support/Widgets/User.h"

#include "Support/Host.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#define QT_GUI_LIB
#define QT_WIDGETS_LIB
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

namespace Quillax::Test {

namespace {

/// Brings the widget's page to the front, and lets the layouts settle.
template <class T = QWidget>
T& Reach(const QWidget& parent, const QString& name)
{
    T& widget = Find<T>(parent, name);
    if (auto* tabs = qobject_cast<QTabWidget*>(widget.window()))
        for (int index = 0; index < tabs->count(); ++index)
            if (tabs->widget(index)->isAncestorOf(&widget))
                tabs->setCurrentIndex(index);
    widget.window()->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widget;
}

QModelIndex FindCell(QAbstractItemView& view, const QString& text)
{
    const QAbstractItemModel& model = *view.model();
    for (int column = 0; model.hasIndex(0, column); ++column) {
        const auto found = model.match(model.index(0, column), Qt::DisplayRole, text, 1, Qt::MatchRecursive);
        if (!found.isEmpty())
            return view.scrollTo(found.front()), found.front();
    }
    throw Exception("No such item: " + text);
}

void ClickAt(QAbstractItemView& view, QPoint position, Qt::KeyboardModifiers held = {})
{
    view.setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, held, position);
}

class TScriptedHost : public THostDialogs {
public:
    explicit TScriptedHost(TScriptedDialogs& script) : FScript(script) {}

    TMessageAnswer MessageBox(const TMessageRequest& request) override
    {
        FScript.Messages << request.Text;
        return TMessageAnswer::Ok;
    }
    std::optional<QString> InputBox(const TInputRequest& request) override
    {
        FScript.LastInput = request;
        return Next();
    }
    std::optional<TFileChoice> ChooseFile(const TFileRequest& request) override
    {
        FScript.LastFile = request;
        const auto files = Next();
        return files ? std::optional(TFileChoice{files->split(u'|')}) : std::nullopt;
    }
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override
    {
        FScript.LastFolder = title + '|' + startFolder;
        return Next();
    }

private:
    std::optional<QString> Next()
    {
        if (FScript.Answers.empty())
            return {};
        const QString answer = FScript.Answers.front();
        FScript.Answers.pop_front();
        return answer;
    }

    TScriptedDialogs& FScript;
};

} // namespace

void UseWidgets()
{
    if (qApp)
        return;
    static int count = 1;
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support"))
            std::cerr << text << '\n';
    });
    static const auto* application = new QApplication(count, arguments);
    application->setQuitOnLastWindowClosed(false);
    UseStudio();
}

void Click(const QWidget& parent, const QString& name, Qt::KeyboardModifiers held)
{
    auto& button = Reach<QAbstractButton>(parent, name);
    QTest::mouseClick(&button, Qt::LeftButton, held, QPoint(8, button.height() / 2));
}

void Type(const QWidget& parent, const QString& name, const QString& text)
{
    QWidget& widget = Reach(parent, name);
    widget.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Backspace);
    QTest::keyClicks(&widget, QString(text).replace(u'\n', u'\r'));
}

void Press(const QWidget& parent, const QString& name, Qt::Key key)
{
    QTest::keyClick(&Reach(parent, name), key);
}

bool Choose(const QWidget& parent, const QString& name, const QString& item)
{
    if (auto* combo = qobject_cast<QComboBox*>(&Reach(parent, name))) {
        const int index = combo->isEnabled() ? combo->findText(item) : -1;
        if (index >= 0)
            combo->setCurrentIndex(index);
        return index >= 0;
    }
    Click(parent, name);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* action : menu->actions())
        if (action->text() == item && action->isEnabled()) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
    menu->close();
    return false;
}

void ClickItem(const QWidget& parent, const QString& name, const QString& text, Qt::KeyboardModifiers held)
{
    auto& view = Reach<QAbstractItemView>(parent, name);
    ClickAt(view, (view.visualRect(FindCell(view, text)) & view.viewport()->rect()).center(), held);
}

void ToggleItem(const QWidget& parent, const QString& name, const QString& text)
{
    auto& view = Reach<QAbstractItemView>(parent, name);
    const QRect cell = view.visualRect(FindCell(view, text).siblingAtColumn(0));
    ClickAt(view, QPoint(cell.left() + 10, cell.center().y()));
}

void ClickCellButton(const QWidget& parent, const QString& name, const QString& text)
{
    auto& view = Reach<QAbstractItemView>(parent, name);
    const QRect cell = view.visualRect(FindCell(view, text));
    ClickAt(view, QPoint(cell.right() - 6, cell.center().y()));
}

QString TextOf(const QWidget& parent, const QString& name)
{
    for (const char* property : {"text", "plainText", "currentText"})
        if (const QVariant text = Find(parent, name).property(property); text.isValid())
            return text.toString();
    throw Exception("It has no text: " + name);
}

QStringList ItemsOf(const QWidget& parent, const QString& name)
{
    const auto* combo = qobject_cast<QComboBox*>(&Find(parent, name));
    const QAbstractItemModel& model = *(combo ? combo->model() : Find<QAbstractItemView>(parent, name).model());
    QStringList items;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; model.hasIndex(row, column); ++column)
            cells << model.index(row, column).data().toString();
        items << cells.join(u'|');
    }
    return items;
}

QString HintOf(const QWidget& parent, const QString& name)
{
    QWidget& widget = Reach(parent, name);
    QHelpEvent event(QEvent::ToolTip, {}, {});
    QApplication::sendEvent(&widget, &event);
    QToolTip::hideText();
    return widget.toolTip();
}

bool IsChecked(const QWidget& parent, const QString& name)
{
    return Find<QAbstractButton>(parent, name).isChecked();
}

bool IsEnabled(const QWidget& parent, const QString& name)
{
    return Reach(parent, name).isEnabled();
}

bool IsVisible(const QWidget& parent, const QString& name)
{
    return Reach(parent, name).isVisible();
}

void InNextDialog(std::function<void(QWidget&)> work)
{
    QTimer::singleShot(0, [work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no dialog has opened";
        QApplication::setActiveWindow(dialog);
        // The picture is taken as the dialog closes, when it has something to show.
        QObject::connect(dialog, &QDialog::finished,
                         [dialog] { SavePicture(*dialog, "Dialog." + dialog->windowTitle()); });
        EXPECT_EQ(RaisedBy([&] { work(*dialog); }), "(nothing raised)");
        if (dialog->isVisible())
            dialog->reject();
    });
}

void SavePicture(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILLAX_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QString file = name;
    file.removeIf([](QChar character) { return !character.isLetterOrNumber() && character != u'.'; });
    EXPECT_TRUE(widget.grab().save(folder + '/' + file + ".png"));
}

TScriptedDialogs::TScriptedDialogs()
{
    SetHostDialogs(std::make_shared<TScriptedHost>(*this));
}

TScriptedDialogs::~TScriptedDialogs()
{
    SetHostDialogs(nullptr);
}

} // namespace Quillax::Test
