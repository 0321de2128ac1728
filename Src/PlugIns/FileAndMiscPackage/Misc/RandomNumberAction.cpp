#include "PlugIns/FileAndMiscPackage/Misc/RandomNumberAction.h"

#include "Platform/Crypto/Random.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

namespace {

int RandomInteger(int lowest, int bound)
{
    return lowest == bound ? lowest : int(RandomBetween(lowest, bound - 1));
}

double RandomFraction()
{
    // Fine enough for any use, and too coarse for the text of the largest to round up to 1.
    constexpr std::int64_t Steps = std::int64_t(1) << 48;
    return double(RandomBetween(0, Steps - 1)) / Steps;
}

} // namespace

void TJQRandomNumberAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.random")
        .ActionName("Generate Random Number")
        .Help(9000, "Plugins/GenerateRandomNumber.html");
    type.Property("Variable", &Self::Variable).Required("Variable", "Variable has not been specified");
    type.Property("RandInt", &Self::RandInt);
    type.Property("LowerRange", &Self::LowerRange);
    type.Property("Range", &Self::Range);
}

QString TJQRandomNumberAction::GetFormattedDescription() const
{
    const QString range = RandInt ? Format("%d to %d", LowerRange, Range) : "0.0 to 1.0";
    return Format("%s [ %s -> %s ]", GetActionName(), range, Variable);
}

bool TJQRandomNumberAction::Execute()
{
    if (Variable.isEmpty())
        return Fail("Variable has not been set");
    if (RandInt && Range < LowerRange)
        return Fail("Lower range cannot be greater than Upper range");

    const TVariant number = RandInt ? TVariant(RandomInteger(LowerRange, Range)) : TVariant(RandomFraction());
    SetVariable(Variable, number);
    return Succeed(Variable + " set to " + ShownFor(*this, Variable, number.ToString()));
}

} // namespace Quillax
