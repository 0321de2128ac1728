#pragma once

// The single addresses and the four address lists of an e-mail action. Both are stored as the action's children, and a
// list is also a script object.

#include "Core/Object/Serializable.h"
#include "Platform/Text/StringList.h"
#include "Platform/Values/Variant.h"

#include <span>

namespace Quillax {

class TJQCustomEmailAddress : public TSerializableObject {
    QUILLAX_CLASS(TJQCustomEmailAddress, TSerializableObject);

public:
    TJQCustomEmailAddress() = default;
    /// "from", "sender" or "ReceiptRecipient".
    explicit TJQCustomEmailAddress(const QString& addressType) : AddressType(addressType) {}

    QString Name;
    QString Address;
    QString AddressType;
    bool Enabled = true;

    QString GetAddress() const { return Address; }
    void SetAddress(const QString& address) { Address = address; }
    QString GetName() const { return Name; }
    void SetName(const QString& name) { Name = name; }
    bool GetEnabled() const { return Enabled; }
    void SetEnabled(bool enabled) { Enabled = enabled; }

    /// "Name <Address>", or the bare Address when Name is empty or is Address in upper case.
    QString GetText() const;
    /// Reads "Name <Address>", "Address (Name)" or a bare address; quotes around the name go.
    void SetText(const QString& text);
};

class TJQEmailAddress : public TJQCustomEmailAddress {
    QUILLAX_CLASS(TJQEmailAddress, TJQCustomEmailAddress);

public:
    using TJQCustomEmailAddress::TJQCustomEmailAddress;
};

using IJQEmailAddress = TJQEmailAddress;

class TJQCustomAddressList : public TSerializableObject {
    QUILLAX_CLASS(TJQCustomAddressList, TSerializableObject);

public:
    struct TEntry {
        /// The address as it was when the entry was added.
        QString Key;
        TRef<TJQEmailAddress> Address;
    };

    TJQCustomAddressList() = default;
    /// "recipients", "copyto", "blindcopyto" or "replyto".
    explicit TJQCustomAddressList(const QString& listType) : ListType(listType) {}

    QString ListType;

    int GetCount() const { return int(FEntries.size()); }
    const std::vector<TEntry>& Entries() const { return FEntries; }

    /// Returns the new address's script object.
    TVariant Add(const QString& name, const QString& address, bool enabled);
    TVariant AddEnabled(const QString& name, const QString& address) { return Add(name, address, true); }
    /// Null outside 0 to Count - 1.
    TRef<TJQEmailAddress> Item(int index) const;
    TRef<TJQEmailAddress> GetItemObject(int index) const { return Item(index); }
    /// Splits as a comma text does, but at `delimiter`, which must be one character. Items are taken as bare addresses.
    bool AddDelimitedList(const QString& text, const QString& delimiter);
    /// A line "address,name" or "address" each; false when the file does not exist.
    bool AddFromFile(const QString& fileName);
    void Clear() { FEntries.clear(); }
    void RemoveItem(int index);
    /// The first entry whose key is `address`, whatever its case.
    void Remove(const QString& address);
    /// "Add" for scripts: (name, address) or (name, address, enabled); Null otherwise.
    TVariant AddFromScript(std::span<const TVariant> arguments);

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

private:
    TVariant Append(TRef<TJQEmailAddress> address);

    std::vector<TEntry> FEntries;
};

class TJQAddressList : public TJQCustomAddressList {
    QUILLAX_CLASS(TJQAddressList, TJQCustomAddressList);

public:
    using TJQCustomAddressList::TJQCustomAddressList;
};

using IJQAddressList = TJQAddressList;

} // namespace Quillax
