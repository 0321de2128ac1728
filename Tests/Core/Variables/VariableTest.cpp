/*
 * Checks how variables convert, format, keep and store their values, and how the recursion guards
 * and the list of target parameters behave. Most tests run on a fixture whose chain base supplies
 * Define, DefineMacro and a Project namespace; googletest builds a new fixture for each test, so
 * names such as V or M can recur. A test typically writes through one route and reads through
 * another, for instance by setting the environment and then asking the variable. Error messages
 * are compared as text, so rewording an exception breaks tests here.
 */
#include "Core/Variables/Variable.h"

#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Variables/AntiRecursionStack.h"
#include "Core/Variables/Chain.h"
#include "Core/Variables/Registration.h"
#include "Core/Variables/TargetParamValues.h"
#include "Platform/System/Environment.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax::Test {
namespace {

struct Variable : testing::Test, TChain {};

/// What a script's Date object answers for 2021-03-04 05:06:07.008.
class TScriptDate : public TObject, public IDispatch {
public:
    TDispID GetIDOfName(const QString& name) override
    {
        // The position in this list is the id that Invoke receives, so the names must keep the
        // order of the numbers there.
        return IndexText(name, {u"getFullYear", u"getMonth", u"getDate", u"getHours", u"getMinutes", u"getSeconds",
                                u"getMilliseconds"});
    }
    HRESULT Invoke(TDispID id, TInvokeFlags, std::span<TVariant>, TVariant& result, TExcepInfo&) override
    {
        // Script months count from zero, so the 2 at getMonth means March.
        result = std::array{2021, 2, 4, 5, 6, 7, 8}[id];
        return S_OK;
    }
};

QStringList StoredNames(ISerializable& object)
{
    QStringList names;
    for (const TPropertyInfo* property : GetObjectTypeInfo(object).Properties) {
        if (property->IsStored(object))
            names.append(property->Name);
    }
    return names;
}

} // namespace

TEST_F(Variable, DefaultTextsGetTheirNaturalType)
{
    // 3000000000 exceeds the 32-bit limit of 2147483647 and becomes a 64-bit integer;
    // 12345678901234567890 exceeds the 64-bit limit as well and stays text, as does the fraction
    // with 17 decimals. Hexadecimal 0X10 and yes are not converted either.
    const std::pair<const char*, TVariant> cases[] = {{"42", 42},
                                                      {"4.5", 4.5},
                                                      {"1.10", 1.1},
                                                      {"1e3", 1000.0},
                                                      {"3000000000", std::int64_t(3000000000)},
                                                      {"-1234567890123456789", std::int64_t(-1234567890123456789)},
                                                      {"12345678901234567890", "12345678901234567890"},
                                                      {"0.12345678901234567", "0.12345678901234567"},
                                                      {"TRUE", true},
                                                      {"false", false},
                                                      {"0X10", "0X10"},
                                                      {"x", "x"},
                                                      {"$A", "$A"},
                                                      {"yes", "yes"},
                                                      {"", ""},
                                                      {"-989898999", -989898999.0}};
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(CreateDefaultValue(text) == expected) << text;
    EXPECT_TRUE(CreateDefaultValue(TVariant::Null()) == TVariant(""));
}

TEST_F(Variable, EachTypeKeepsAndFormatsItsValue)
{
    // A variant takes the natural type of its text, so 007 becomes the number 7, and its format is
    // ignored, as is that of a password. 9007199254740993 is 2^53 + 1, which a double cannot
    // represent, so that row fails if integers pass through floating point. Date 0 gives 1899
    // because OLE automation dates count days from 30 December 1899.
    const std::tuple<TVariableType, const char*, const char*, const char*> cases[] = {
        {btVariant, "007", "[%s]", "7"},  {btString, "007", "", "007"},
        {btString, "a", "[%s]", "[a]"},   {btPassword, "007", "[%s]", "007"},
        {btInteger, "7", "%.4d", "0007"}, {btInteger, "9007199254740993", "", "9007199254740993"},
        {btDouble, "2.50", "", "2.5"},    {btDouble, "2.5", "%.2f", "2.50"},
        {btBoolean, "true", "", "True"},  {btDateTime, "2021-03-04T05:06:07", "dd.mm.yyyy hh", "04.03.2021 05"},
        {btDateTime, "0", "yyyy", "1899"}};
    for (const auto& [type, text, format, expected] : cases) {
        EXPECT_EQ(Define("V", text, type, format)->GetAsString(), expected);
        Reset();
        EXPECT_EQ(Text("V"), expected) << "after a reset";
    }
}

TEST_F(Variable, KeepsItsValueWhenItCannotHoldTheNewOne)
{
    const auto number = Define("N", "5", btInteger);
    // Just the beginning is compared, as the reason for the failure follows it. The refused write
    // must leave the earlier 5 in place.
    EXPECT_TRUE(RaisedBy<EVariableTypeException>([&] {
                    number->SetAsString("abc");
                }).startsWith("Variable N Is of Type Integer\r\nFailed to set the value : "));
    EXPECT_EQ(number->GetAsString(), "5");

    // An array has no text form: the string variable refuses it, while the variant stores it and
    // reads as empty text. CanConvertToString tells that case from a value that really is empty.
    const TVariant array = TVariantArray::Of({1});
    EXPECT_THAT(RaisedBy([&] { Define("S", "")->SetAsVariant(array); }), HasText("Cannot convert value to string"));
    const auto variant = Define("V", "", btVariant);
    variant->SetAsVariant(array);
    EXPECT_FALSE(variant->CanConvertToString());
    EXPECT_EQ(variant->GetAsString(), "");
}

TEST_F(Variable, TakesTheDateOfAScript)
{
    const auto date = Define("D", "0", btDateTime, "yyyy-mm-dd hh:nn:ss.zzz");
    date->SetAsVariant(Create<TScriptDate>());
    EXPECT_EQ(date->GetAsString(), "2021-03-04 05:06:07.008");
}

TEST_F(Variable, MakesPathsCanonicalUnlessSetAsText)
{
    const auto path = Define("P", "/a/b/../c");
    // The flag takes effect when the value is derived from the default again, hence the Reset;
    // text assigned directly keeps its "..".
    path->SetCanonicalizePath(true);
    path->Reset();
    EXPECT_EQ(path->GetAsString(), "/a/c");
    path->SetAsString("/x/../y");
    EXPECT_EQ(path->GetAsString(), "/x/../y");
}

TEST_F(Variable, AMacroFollowsWhatItNamesAndIgnoresWrites)
{
    const auto source = Define("A", "1");
    const auto macro = DefineMacro("M", "<%A%>");
    EXPECT_EQ(macro->GetAsString(), "<1>");
    source->SetAsString("2");
    macro->SetAsString("ignored");
    EXPECT_EQ(macro->GetAsString(), "<2>");

    TVariableAntiRecursion guard;
    const auto loop = DefineMacro("Loop", "%Loop%");
    EXPECT_EQ(RaisedBy<EVariableResetException>([&] { loop->GetAsVariant(guard, true); }),
              "Reset variable caught recursive variable reference Loop");
    // The key must be off the guard again after the exception; a leftover would make this push
    // fail.
    EXPECT_TRUE(guard.TryPushVariable(loop->GetRecursionKey()));
}

TEST_F(Variable, MakeEnvKeepsTheValueInTheEnvironment)
{
    // The last argument ties the variable to the environment in both directions: a change made
    // there directly shows up in the variable, and "true" even reads as a boolean although the
    // type is btString.
    const auto variable = Project->AddVariable("QX_MIRROR", {}, btString, {}, "one", true);
    EXPECT_EQ(TEnvironment::Value("QX_MIRROR"), "one");
    TEnvironment::Set("QX_MIRROR", "true");
    EXPECT_EQ(variable->GetAsString(), "true");
    EXPECT_TRUE(variable->GetAsVariant() == TVariant(true));
    EXPECT_TRUE(RaisedBy([&] {
                    variable->SetAsString(QString(200'000, 'x'));
                }).startsWith("Unable to set environment variable QX_MIRROR\r\n"));
    // Empty text removes the environment entry instead of leaving an empty one.
    variable->SetAsString("");
    EXPECT_FALSE(TEnvironment::Find("QX_MIRROR"));

    const auto macro = Project->AddVariable("QX_MACRO", {}, btString, {}, "100%%", true, true);
    EXPECT_EQ(macro->GetAsString(), "") << "read as text, it is not evaluated";
    EXPECT_EQ(macro->GetAsVariant().ToString(), "100%");
    EXPECT_EQ(TEnvironment::Value("QX_MACRO"), "100%");
}

TEST_F(Variable, OutlivesItsNamespace)
{
    const auto macro = DefineMacro("M", "x");
    const auto plain = Define("P", "default");
    // From here on the variables have no namespace to work with, though the test still holds them.
    // Expanding the macro and the plain Reset both need one and must throw.
    Project->Copy();

    EXPECT_THROW(macro->GetAsString(), EVariableResetException);
    EXPECT_THROW(plain->Reset(), EVariableResetException);
    TVariableAntiRecursion guard;
    // This overload takes the expander from its caller. The lambda adds the mark just when it is
    // handed no namespace, so "default!" proves that the namespace was null and that the default
    // text was passed in.
    plain->Reset(
        [](bool, const auto& nameSpace, auto&, const QString& text, bool) { return nameSpace ? "" : text + "!"; },
        guard, true);
    EXPECT_EQ(plain->GetAsString(), "default!");

    plain->SetVariableScope(vtInvalid);
    EXPECT_EQ(RaisedBy<EVariableResetException>([&] { plain->Reset(); }), "Invalid variable scope.");
}

TEST_F(Variable, ACloneIsIndependentAndAProxyIsNot)
{
    const auto variable = Define("V", "1", btInteger);
    const auto clone = variable->Clone();
    // The clone is detached, hence the name ".V" with nothing before the dot. Cloning the proxy
    // still leads to the same variable: the 2 written through it reaches the original, while the
    // scope set on it does not.
    const auto proxy = variable->Proxify()->Clone();
    proxy->SetVariableScope(vtLocal);
    proxy->SetAsVariant(2);
    EXPECT_EQ(clone->GetFullName(), ".V");
    EXPECT_EQ(clone->GetAsString(), "1");
    EXPECT_EQ(variable->GetAsString(), "2");
    EXPECT_EQ(variable->GetVariableScope(), vtProject);
    EXPECT_EQ(RaisedBy<EAssertionFailed>([&] { DefineMacro("M", "")->Proxify()->GetAsVariant(); }),
              "ExpanderFunc not assigned");
}

TEST_F(Variable, APasswordIsStoredOnlyEncrypted)
{
    RegisterVariableTypes();
    const auto password = Define("Pwd", "s3cret", btPassword);
    // A password leaves out DefaultValue, which would hold the clear text, and an ordinary
    // variable leaves out EncryptedValue.
    EXPECT_THAT(StoredNames(*password), testing::Not(testing::Contains("DefaultValue")));
    EXPECT_THAT(StoredNames(*Define("Plain", "a")), testing::Not(testing::Contains("EncryptedValue")));

    const auto loaded = TVariableFactory::Create();
    EXPECT_THAT(password->GetEncryptedValue(), testing::Not(HasText("s3cret")));
    loaded->SetEncryptedValue(password->GetEncryptedValue());
    EXPECT_EQ(loaded->GetDefaultValue(), "s3cret");
    EXPECT_EQ(loaded->GetRenamedProperty("basictype"), "VariableType");

    const auto copy = Supports<IVariableNameSpace>(CloneObject(*Project, nullptr));
    EXPECT_EQ(GetSerializeName(*copy), "variables");
    EXPECT_EQ(copy->GetVariable("pwd")->GetDefaultValue(), "s3cret");
    EXPECT_EQ(GetSerializeName(*password->Proxify()), "variable");
}

TEST(TargetParamValues, KeepTheirOrderAndMatchNamesExactly)
{
    RegisterVariableTypes();
    const auto list = Create<TTargetParamValueList>();
    list->AddParamValue("a", "1");
    // Two items share the name B, and the lookup must answer the first, which is the one with an
    // OutVariableName.
    list->AddParamValue("B", "2")->OutVariableName = "Out";
    list->AddParamValue("B", "3");

    const auto copy = Supports<TTargetParamValueList>(CloneObject(*list, nullptr));
    EXPECT_EQ(GetSerializeName(*copy), "target.argvalues");
    EXPECT_EQ(copy->IndexOfName("b"), -1);
    EXPECT_EQ(copy->GetParameterValueItem(copy->IndexOfName("B"))->OutVariableName, "Out");
    EXPECT_THROW(copy->GetParameterValueItem(3), EArgumentOutOfRangeException);

    // Apply makes the two lists share their items: the write to list comes after it and still
    // shows in copy.
    copy->Apply(*list);
    list->GetParameterValueItem(0)->Value = "shared";
    EXPECT_EQ(copy->GetParameterValueItem(0)->Value, "shared");
}

TEST(AntiRecursion, TheGuardMindsCaseAndTheHostsStackDoesNot)
{
    TVariableAntiRecursion guard;
    EXPECT_TRUE(guard.TryPushVariable("a") && guard.TryPushVariable("A"));
    // The second "a" is refused as already present, and "a" cannot be popped yet because "A" lies
    // on top: names leave in reverse order.
    EXPECT_FALSE(guard.TryPushVariable("a") || guard.TryPopVariable("a"));
    EXPECT_TRUE(guard.TryPopVariable("A") && guard.TryPopVariable("a"));

    RegisterVariableTypes();
    const auto stack = TAntiRecursionStack::CreateStack();
    EXPECT_TRUE(stack->TryPush("a") && stack->TryPush("b"));
    EXPECT_FALSE(stack->TryPush("A"));
    EXPECT_TRUE(TAntiRecursionStack::CreateStack()->TryPush("a"));
    // Braces evaluate their elements from left to right, which fixes the order of the three Pop
    // calls. An empty stack gives empty text.
    EXPECT_EQ((QStringList{stack->Pop(), stack->Pop(), stack->Pop()}), (QStringList{"b", "a", ""}));
}

} // namespace Quillax::Test
