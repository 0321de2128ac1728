#include "Platform/Reflection/ValueTraits.h"

namespace Quillax::Detail {

QString IntegerTypeName(std::size_t size, bool isSigned)
{
    switch (size) {
    case 1:
        return isSigned ? "ShortInt" : "Byte";
    case 2:
        return isSigned ? "SmallInt" : "Word";
    case 4:
        return isSigned ? "Integer" : "Cardinal";
    default:
        return "Int64";
    }
}

std::int64_t ToBoundedInteger(const TVariant& value, std::int64_t least, std::int64_t most)
{
    const std::int64_t number = value.ToInt64();
    if (number < least || number > most)
        throw EConvertError(QString("Value %1 is not between %2 and %3").arg(number).arg(least).arg(most));
    return number;
}

TVariant StringsToVariant(const TStrings& list)
{
    return TVariant::FromObject(Create<TStringsObject>(std::make_shared<TStrings>(list)));
}

TVariant LiveStringsToVariant(const TStrings& list, TObject& owner)
{
    return TVariant::FromObject(Create<TStringsObject>(TRef<TStrings>(RefTo(&owner), const_cast<TStrings*>(&list))));
}

TStrings ToStrings(const TVariant& value)
{
    if (value.IsObject()) {
        const TRef<IInterface> object = value.ToObject();
        return object ? *As<TStringsObject>(*object).List : TStrings();
    }
    TStrings list;
    list.SetText(value.ToString());
    return list;
}

} // namespace Quillax::Detail
