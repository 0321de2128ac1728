#pragma once

#include "Platform/Values/Variant.h"

namespace Quillax {

using IDescriptor = class TBaseDescriptor;

/// Whatever a reference can name or an expression can produce: a value with a type name and members, which are
/// descriptors themselves. Names of members ignore case.
class TBaseDescriptor : public TObject {
public:
    virtual QString GetObjectTypeName() const = 0;
    virtual QString GetReturnTypeName() const { return GetObjectTypeName(); }
    virtual QString GetDescription() const { return {}; }

    /// What completion offers. `TryGetMember` may accept more.
    virtual QStringList GetMemberNames() const = 0;
    virtual bool HasMember(const QString& name) const;
    /// Null when there is no such member.
    virtual TRef<IDescriptor> TryGetMember(const QString& name) = 0;

    /// Empty, or a text, an integer, a float, a date-time or a Boolean.
    virtual TVariant GetValue() const = 0;
    QString ToString() const;
};

/// An entry that a host's completion offers.
class ISuggestion : public virtual IInterface {
public:
    virtual QString GetSuggestionType() const = 0;
    virtual QString GetValue() const = 0;
};

} // namespace Quillax
