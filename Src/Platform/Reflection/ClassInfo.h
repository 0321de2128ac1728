#pragma once

// The reading side of class descriptions. ClassBuilder.h is the writing side.

#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Base/Object.h"
#include "Platform/Values/Variant.h"

#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace Quillax {

/// How a value of each kind travels in a variant: an enumeration as its ordinal, a set as its bits, a character as a
/// text, a string list as a `TStringsObject`, and any other object as `TVariant::FromObject`.
enum class TTypeKind {
    Void,
    Boolean,
    Integer,
    Int64,
    Char,
    Enumeration,
    Set,
    Float,
    DateTime,
    String,
    Strings,
    Variant,
    Object
};

struct TTypeInfo {
    TTypeKind Kind = TTypeKind::Void;
    QString Name;                    ///< As declared: "string", "Cardinal", "TVariableName".
    const TEnumInfo* Enum = nullptr; ///< Of an enumeration, or of a set's elements.

    /// Whether a value can be left out of a file for being the declared default.
    bool IsOrdinal() const;
};

using TObjectPredicate = std::function<bool(TObject&)>;

struct TPropertyInfo {
    QString Name;
    TTypeInfo Type;
    /// Published properties are stored, logged and inspected. A merely public one can still be read from a text file.
    bool IsPublished = true;
    bool IsScriptable = true;
    /// The ordinal that files leave out. It need not be the value that a new object starts with.
    std::optional<std::int64_t> Default;
    /// Stored encrypted, hidden from the inspector and never logged.
    bool IsSecret = false;
    /// The key of a secret that does not use the project's default encryption.
    std::function<QString()> SecretKey;
    /// A password that is not stored: the inspector shows it masked, and logs leave it out.
    bool IsMasked = false;
    /// The element format writes it even when it is not stored or holds its default.
    bool SerializeIfForced = false;
    QStringList OlderNames;
    /// An option's name in the options file, where it is not the property's.
    QString StoredName;
    QString Caption;

    std::function<TVariant(TObject&)> Getter;
    std::function<void(TObject&, const TVariant&)> Setter;
    TObjectPredicate StoredWhen;
    std::function<QString(TObject&)> StoredFormGetter;
    std::function<void(TObject&, const QString&)> StoredFormSetter;

    bool CanRead() const { return bool(Getter); }
    bool CanWrite() const { return bool(Setter); }
    TVariant Get(const TObject& object) const;
    /// Raises when the value does not convert to the property's type.
    void Set(TObject& object, const TVariant& value) const;
    /// Published, readable, writable, and its stored-when condition holds.
    bool IsStored(const TObject& object) const;
    bool HoldsDefault(const TObject& object) const;
};

struct TParameterInfo {
    QString Name;
    TTypeInfo Type;
};

/// A method that scripts can call.
struct TMethodInfo {
    QString Name;
    std::vector<TParameterInfo> Parameters;
    TTypeInfo Result;
    /// Takes any number of arguments as they come; its parameters are then only names for code completion.
    bool IsVariadic = false;
    /// Raises when the arguments are too few, too many or do not convert.
    std::function<TVariant(TObject&, std::span<const TVariant>)> Invoke;
};

/// A property with an index, for scripts. The setter takes the indexes and then the value.
struct TIndexedPropertyInfo {
    QString Name;
    bool IsDefault = false;
    TMethodInfo Getter;
    std::optional<TMethodInfo> Setter;
};

/// A member that owns stored objects.
struct TChildInfo {
    std::function<void(TObject&, const std::function<void(const TRef<IInterface>&)>&)> ForEach;
    /// False when the child is not of the member's type.
    std::function<bool(TObject&, const TRef<IInterface>&)> Adopt;
};

/// A property that validation wants filled in, and the problem that it reports otherwise.
struct TRequirement {
    QString PropertyName;
    QString Caption;
    QString Message;
    TObjectPredicate When;
};

/// The five lists that the property inspector asks for. `Alias` has the lines "[Group]", "Name=Caption" and "Name",
/// `Help` has "Name=Text", and the others have names.
enum class TInspectorList { Alias, Help, Hidden, ReadOnly, NonSearch };

struct TInspectorLine {
    TInspectorList List;
    QString Text;
    /// Where set, makes the line for one object; an empty answer leaves it out.
    std::function<QString(TObject&)> TextFor;
};

/// Everything that is known of a class, what it inherits included. There is one for each class, so its address serves
/// as a class reference.
class TClassInfo {
public:
    using TFactory = TRef<TObject> (*)();

    /// Makes the description of a class, which lives as long as the process.
    static const TClassInfo& Build(const std::type_info& type, const TClassInfo* base, TFactory factory,
                                   void (*describe)(TClassInfo&));

    QString Name;
    const TClassInfo* Base = nullptr;

    // The names in files, which are not inherited.
    QString SerializeName;
    QStringList SerializeAliases;
    QString ClassAlias;

    // What the studio shows of an action class, which is inherited.
    QString ActionName;
    QString Keywords;
    QString CopyRight;
    QString QuickHelpFilename;
    int HelpTopicID = -1;
    QString DefaultPropertyName;

    /// Bases first, in the order of description; a property that is described again keeps its place.
    std::vector<const TPropertyInfo*> Properties;
    std::vector<const TPropertyInfo*> SortedProperties;
    std::vector<const TMethodInfo*> Methods;
    std::vector<const TIndexedPropertyInfo*> IndexedProperties;
    std::vector<TChildInfo> Children;
    std::vector<TRequirement> Requirements;

    bool InheritsFrom(const TClassInfo& ancestor) const;
    /// Whether the class has the given class or interface among its bases.
    bool Implements(const std::type_info& base) const;
    bool CanCreate() const { return FFactory != nullptr; }
    /// Raises for a class that is abstract or has no parameterless constructor.
    TRef<TObject> CreateInstance() const;

    // Look-ups ignore case and give null for an unknown name.
    const TPropertyInfo* FindProperty(QStringView name) const;
    const TPropertyInfo* FindRenamedProperty(QStringView olderName) const;
    const TMethodInfo* FindMethod(QStringView name) const;
    const TIndexedPropertyInfo* FindIndexedProperty(QStringView name) const;

    /// The lines of one inspector list, bases first.
    QStringList InspectorLines(TInspectorList list, const TObject& object) const;
    /// The requirements whose property is empty in an object.
    std::vector<const TRequirement*> UnmetRequirements(const TObject& object) const;

private:
    friend class TClassBuilderBase;

    const std::type_info* FType = nullptr;
    TFactory FFactory = nullptr;
    std::deque<TPropertyInfo> FOwnProperties;
    std::deque<TMethodInfo> FOwnMethods;
    std::deque<TIndexedPropertyInfo> FOwnIndexedProperties;
    std::vector<TInspectorLine> FOwnInspectorLines;
};

} // namespace Quillax
