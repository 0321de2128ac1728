#include "PlugIns/Internet/Mail/EmailAddress.h"

#include "Core/Interfaces/Scripting.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQCustomEmailAddress::Describe(TClassBuilder<Self>&) {}

void TJQEmailAddress::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("email.address");
    type.Property("Name", &Self::Name);
    type.Property("Address", &Self::Address);
    type.Property("AddressType", &Self::AddressType).Hidden();
    type.Property("Enabled", &Self::Enabled).Default(true);
    type.Hide({"ID"});
}

QString TJQCustomEmailAddress::GetText() const
{
    if (Name.isEmpty() || Name == Address.toUpper())
        return Address;
    return Name + " <" + Address + '>';
}

namespace {

bool IsQuotedBy(const QString& text, QChar quote)
{
    return text.size() > 1 && text.front() == quote && text.back() == quote;
}

} // namespace

void TJQCustomEmailAddress::SetText(const QString& text)
{
    Address.clear();
    Name.clear();
    const auto takeBracketed = [&](QChar open, QString& inside, QString& before) {
        if (const qsizetype at = text.indexOf(open); at >= 0) {
            inside = text.mid(at + 1, text.size() - at - 2).trimmed();
            before = text.left(at).trimmed();
        }
    };
    if (text.endsWith('>'))
        takeBracketed('<', Address, Name);
    else if (text.endsWith(')'))
        takeBracketed('(', Name, Address);
    else
        Address = text;
    while (IsQuotedBy(Name, '"') || IsQuotedBy(Name, '\''))
        Name = Name.mid(1, Name.size() - 2);
}

void TJQCustomAddressList::Describe(TClassBuilder<Self>& type)
{
    type.Method("Item", &Self::Item, {"Index"});
    type.Method("Clear", &Self::Clear);
    type.Method("RemoveItem", &Self::RemoveItem, {"Index"});
    type.Method("AddDelimitedList", &Self::AddDelimitedList, {"Text", "Delimiter"});
    type.Method("AddFromFile", &Self::AddFromFile, {"FileName"});
    type.Method("Remove", &Self::Remove, {"Address"});
    type.VariadicMethod("Add", &Self::AddFromScript, {"Name", "Address", "Enabled"});
}

void TJQAddressList::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("email.list");
    type.Property("ListType", &Self::ListType).Hidden();
    type.Property("Count", &Self::GetCount).Hidden();
}

TVariant TJQCustomAddressList::Append(TRef<TJQEmailAddress> address)
{
    FEntries.push_back({address->Address, address});
    return CoreScriptingService()->GetDispatchWrapper(address);
}

TVariant TJQCustomAddressList::Add(const QString& name, const QString& address, bool enabled)
{
    const auto entry = Create<TJQEmailAddress>();
    entry->Address = address;
    entry->Name = name;
    entry->Enabled = enabled;
    return Append(entry);
}

TRef<TJQEmailAddress> TJQCustomAddressList::Item(int index) const
{
    return index >= 0 && index < GetCount() ? FEntries[index].Address : nullptr;
}

bool TJQCustomAddressList::AddDelimitedList(const QString& text, const QString& delimiter)
{
    const QString separator = delimiter.trimmed();
    if (separator.size() != 1)
        throw Exception("Delimiter must be a single character: <" + separator + '>');
    TStringList items;
    items.Delimiter = separator.front();
    items.SetDelimitedText(text);
    for (const QString& item : items)
        if (!item.isEmpty())
            AddEnabled({}, item);
    return true;
}

bool TJQCustomAddressList::AddFromFile(const QString& fileName)
{
    if (!FileExists(fileName))
        return false;
    TStringList lines;
    lines.SetText(DecodeDetected(ReadAllBytes(fileName)));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype comma = line.indexOf(',');
        AddEnabled(comma < 0 ? QString() : line.mid(comma + 1), comma < 0 ? line : line.left(comma));
    }
    return true;
}

void TJQCustomAddressList::RemoveItem(int index)
{
    if (index >= 0 && index < GetCount())
        FEntries.erase(FEntries.begin() + index);
}

void TJQCustomAddressList::Remove(const QString& address)
{
    const auto found =
        std::ranges::find_if(FEntries, [&](const TEntry& entry) { return SameText(entry.Key, address); });
    if (found != FEntries.end())
        FEntries.erase(found);
}

TVariant TJQCustomAddressList::AddFromScript(std::span<const TVariant> arguments)
{
    if (arguments.size() != 2 && arguments.size() != 3)
        return TVariant::Null();
    return Add(arguments[0].ToString(), arguments[1].ToString(), arguments.size() == 2 || arguments[2].ToBool());
}

void TJQCustomAddressList::GetChildren(const TSerializeChildProc& proc)
{
    for (const TEntry& entry : FEntries)
        proc(entry.Address);
    Inherited::GetChildren(proc);
}

void TJQCustomAddressList::AddChildObject(const TRef<ISerializable>& child)
{
    Inherited::AddChildObject(child);
    if (const auto address = Supports<TJQEmailAddress>(child))
        FEntries.push_back({address->Address, address});
}

} // namespace Quillax
