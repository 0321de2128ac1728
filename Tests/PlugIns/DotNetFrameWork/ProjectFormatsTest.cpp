/*
 * Saves projects made of .NET actions in three formats, loads them again and compares what came
 * back. One test puts the registered and the carried actions into a single project and checks
 * their names, a hidden password and a second save. The other takes the carried actions one by
 * one, fills their published properties and compares the stored values before and after. Both walk
 * class data rather than fixed property lists, so a new property is tested without a change here.
 */
#include "Core/ActionBase/Action.h"
#include "Core/Object/PropertyText.h"
#include "Platform/Files/TextFile.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/SDKTools/MageAction.h"

namespace Quillax::Test {
namespace {

const QStringList RegisteredNames = {"action.dotnet.aspnet.iis",     "action.dotnet.asp.net.compiler",
                                     "action.dotnet.gac.install",    "action.dotnet.gac.uninstall",
                                     "action.dotnet.gac.list",       "action.dotnet.regasm",
                                     "action.dotnet.regsvcs.execute"};

TEST(DotNetProjects, EveryActionKeepsItsNameAndValuesInEachFormat)
{
    UseCarriedActions();
    QStringList names = RegisteredNames;
    for (const TCarriedAction& carried : CarriedActions())
        names.append(carried.Class->SerializeName);
    // Seven names come from the list above, so this holds only while CarriedActions() yields 36.
    // An action added or dropped there needs a new number here.
    ASSERT_EQ(names.size(), 43);
    TNodes actions;
    for (const QString& name : names)
        actions.push_back(name == "action.dotnet.mage"
                              ? Action(name, {{"CertPassword", "pw secret"}, {"Version", "1.2"}})
                              : Action(name));

    const TScratchFolder folder;
    for (const QString& file : {u"text.ovp5"_s, u"xml.ovx5"_s, u"element.zqxml"_s}) {
        SCOPED_TRACE(file.toStdString());
        Prepare(actions).SaveAs(folder / file);
        const QString saved = ReadAllText(folder / file);
        // The element format names classes, the others their stored names.
        for (const TNode& action : actions) {
            const QString stored = file.endsWith(".zqxml") ? action.Class().Name : action.StoredName();
            EXPECT_TRUE(saved.contains(stored)) << stored.toStdString();
        }
        // The clear password must not be in the file, yet loading has to give it back, so each
        // format must store it in a form that can be reversed.
        EXPECT_FALSE(saved.contains("pw secret"));

        auto loaded = TTestRun::FromFile(folder / file, TProjectLogMode::DontLoad);
        EXPECT_EQ(loaded.Find<TJQMageAction>().CertPassword, "pw secret");
        // Saving what was loaded must give the same text again, which also shows values lost or
        // reordered that the search for names would miss.
        loaded.SaveAs(folder / ("again " + file));
        EXPECT_EQ(ReadAllText(folder / ("again " + file)), saved);
    }
}

/// What differs from each initial value, awkward texts included.
TVariant AwkwardValue(const TPropertyInfo& property, TJQAction& action)
{
    switch (property.Type.Kind) {
    case TTypeKind::Boolean:
        // Flips the current value, so this has to be asked before the property is set.
        return !property.Get(action).ToBool();
    case TTypeKind::Integer:
        return -7;
    case TTypeKind::Enumeration:
        // The last member: an enumeration of three gives 2.
        return property.Type.Enum->Count() - 1;
    case TTypeKind::Set:
        return 0x5;
    default:
        // Leading space, accents, markup, a ready-made entity, both quotes and a line break each
        // test trimming, escaping or line ends.
        return u" <é> &amp; \"q\" 'x'\r\nline"_s;
    }
}

QStringList StoredValues(TJQAction& action)
{
    QStringList values;
    // The fixed property order lets two lists be compared item by item.
    for (const TPropertyInfo* property : action.ClassInfo().SortedProperties)
        if (property->IsStored(action) && property->CanRead() && property->Type.Kind != TTypeKind::Object)
            values.append(property->Name + '=' + TValueUtils::ValueToString(property->Get(action), property->Type));
    return values;
}

TEST(DotNetProjects, EveryValueOfTheCarriedActionsSurvivesEachFormat)
{
    UseCarriedActions();
    for (const TCarriedAction& carried : CarriedActions()) {
        SCOPED_TRACE(carried.Class->Name.toStdString());
        const TNode node(carried.Class->SerializeName, {});
        auto original = Prepare(node.With<TJQAction>([](TJQAction& action) {
            // Object and Variant properties are skipped because AwkwardValue would give them the
            // default text, and ID is left as it is.
            for (const TPropertyInfo* property : action.ClassInfo().SortedProperties)
                if (property->IsPublished && property->CanWrite() && property->Type.Kind != TTypeKind::Object &&
                    property->Type.Kind != TTypeKind::Variant && property->Name != u"ID")
                    property->Set(action, AwkwardValue(*property, action));
        }));
        // Read back from the action instead of collected from AwkwardValue, since a setter may
        // adjust its value or another property.
        const QStringList values = StoredValues(original.Find());
        const TScratchFolder folder;
        for (const QString& file : {u"text.ovp5"_s, u"xml.ovx5"_s, u"element.zqxml"_s}) {
            original.SaveAs(folder / file);
            const auto loaded = TTestRun::FromFile(folder / file, TProjectLogMode::DontLoad);
            EXPECT_EQ(StoredValues(loaded.Find()), values) << file.toStdString();
        }
    }
}

} // namespace
} // namespace Quillax::Test
