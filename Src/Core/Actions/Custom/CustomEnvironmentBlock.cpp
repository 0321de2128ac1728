#include "Core/Actions/Custom/CustomEnvironmentBlock.h"

#include "Core/Interfaces/Scripting.h"
#include "Platform/Reflection/ValueTraits.h"

namespace Quillax {

namespace {

using TBlock = TCustomEnvironmentBlock;
using TArguments = std::span<TVariant>;

struct TMember {
    const char* Name;
    std::size_t ArgumentCount;
    void (*Call)(TBlock& block, TArguments arguments, TVariant& result);
};

constexpr TDispID FirstID = 200;
constexpr TMember Members[] = {
    {"Clear", 0, [](TBlock& block, TArguments, TVariant&) { block.Clear(); }},
    {"LoadCurrentEnvironmentBlock", 0,
     [](TBlock& block, TArguments, TVariant&) { block.LoadCurrentEnvironmentBlock(); }},
    {"AddOrSet", 2,
     [](TBlock& block, TArguments given, TVariant&) { block.AddOrSet(given[0].ToString(), given[1].ToString()); }},
    {"RemoveVariable", 1,
     [](TBlock& block, TArguments given, TVariant&) { block.RemoveVariable(given[0].ToString()); }},
    {"PrivateGetEnvironmentVars", 0,
     [](TBlock& block, TArguments, TVariant& result) {
         const auto lines = Create<TStringsObject>(std::make_shared<TStrings>(block.PrivateGetEnvironmentVars()));
         result = CoreScriptingService()->GetDispatchWrapper(lines);
     }},
    {"PrivateGetIsAltered", 0,
     [](TBlock& block, TArguments, TVariant& result) { result = block.PrivateGetIsAltered(); }},
};

} // namespace

void TCustomEnvironmentBlock::Clear()
{
    FIsAltered = true;
    FEnvironmentBlock->Clear();
}

void TCustomEnvironmentBlock::LoadCurrentEnvironmentBlock()
{
    FIsAltered = true;
    FEnvironmentBlock->LoadCurrentEnvironmentBlock();
}

void TCustomEnvironmentBlock::AddOrSet(const QString& name, const QString& value)
{
    FIsAltered = true;
    FEnvironmentBlock->AddOrSet(name, value);
}

void TCustomEnvironmentBlock::RemoveVariable(const QString& name)
{
    FEnvironmentBlock->RemoveVariable(name);
    FIsAltered = true;
}

TStringList TCustomEnvironmentBlock::PrivateGetEnvironmentVars() const
{
    // A value may hold a line feed of its own.
    return FEnvironmentBlock->GetEnvironmentBlockText().split(CRLF, Qt::SkipEmptyParts);
}

TDispID TCustomEnvironmentBlock::GetIDOfName(const QString& name)
{
    const auto found = std::ranges::find_if(Members, [&](const TMember& member) { return name == member.Name; });
    return found == std::end(Members) ? DISPID_UNKNOWN : FirstID + TDispID(found - Members);
}

HRESULT TCustomEnvironmentBlock::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                                        TExcepInfo& error)
{
    if (IsPut(flags) || id < FirstID || id >= FirstID + std::ssize(Members))
        return DISP_E_MEMBERNOTFOUND;
    const TMember& member = Members[id - FirstID];
    if (arguments.size() != member.ArgumentCount)
        return DISP_E_BADPARAMCOUNT;
    return GuardInvoke(error, [&] {
        member.Call(*this, arguments, result);
        return S_OK;
    });
}

} // namespace Quillax
