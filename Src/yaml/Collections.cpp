/*
 * Implements the sequence, set and mapping nodes of a YAML tree. Values that were read may still
 * sit in `FRead`; the first change moves them into the node's own list, and later changes work on
 * that. A mapping keeps keys and values in two lists that match by position, with a hash of the
 * positions once there are many keys. The typed add methods create a node and pass it to the
 * method that stores a finished one, so the checks on storing are in one place.
 */
#include "yaml/Collections.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Numbers.h"
#include "yaml/Path.h"

namespace Quillax {
namespace {

template <class T, class... TArguments>
TRef<T> Append(TYAMLSequence& sequence, TArguments&&... arguments)
{
    const auto value = Create<T>(&sequence, std::forward<TArguments>(arguments)...);
    sequence.AddValue(value);
    return value;
}

// A value already under the key is replaced. The node that is returned is the stored one, so the
// caller can go on filling it.
template <class T, class... TArguments>
TRef<T> Store(TYAMLMapping& mapping, const QString& key, TArguments&&... arguments)
{
    const auto value = Create<T>(&mapping, std::forward<TArguments>(arguments)...);
    mapping.AddOrSetValue(key, value);
    return value;
}

} // namespace

TRef<TYAMLSequence> TYAMLCollection::Query(const QString& path)
{
    return TYAMLPathProcessor::Query(RefTo(this), path);
}

TRef<TYAMLValue> TYAMLCollection::QuerySingle(const QString& path)
{
    return TYAMLPathProcessor::QuerySingle(RefTo(this), path);
}

// An index out of range gives a null node that is not added to the sequence, where `At` raises.
TRef<TYAMLValue> TYAMLSequence::GetItem(int index)
{
    return index >= 0 && index < GetCount() ? Items()[index] : CreateNull(this);
}

TRef<TYAMLValue> TYAMLSequence::GetValue(const QString&)
{
    throw Exception("Cannot access Values on sequence type. Use Nodes[index] instead.");
}

void TYAMLSequence::Clear()
{
    TYAMLCollection::Clear();
    FItems.clear();
    // Without this, `OwnItems` would bring the read values back at the next change.
    FRead.reset();
}

// To be called before any change to the items. It takes the read values once, then drops their
// source, so that later calls find the changed list.
std::vector<TRef<TYAMLValue>>& TYAMLSequence::OwnItems()
{
    if (FRead) {
        FItems = FRead->TakeValues(*this);
        FRead.reset();
    }
    return FItems;
}

const TRef<TYAMLValue>& TYAMLSequence::At(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EArgumentOutOfRangeException("Index > " + IntToStr(GetCount()));
    return Items()[index];
}

TRef<TYAMLMapping> TYAMLSequence::GetObj(int index) const
{
    return At(index)->AsMapping();
}

void TYAMLSequence::SetValue(int index, TYAMLScalar scalar)
{
    SetValue(index, Create<TYAMLValue>(this, std::move(scalar)));
}

void TYAMLSequence::SetValue(int index, const TRef<TYAMLValue>& value)
{
    // Called for its range check alone: setting never makes the sequence longer.
    At(index);
    OwnItems()[index] = value ? value : CreateNull(this);
}

// Null raises here, while `SetValue` puts a null node in its place.
void TYAMLSequence::AddValue(const TRef<TYAMLValue>& value)
{
    if (!value)
        throw EArgumentException("cannot add nil to sequence");
    OwnItems().push_back(value);
}

TRef<TYAMLValue> TYAMLSequence::AddValue(TYAMLScalar scalar, TYAMLTag tag)
{
    return Append<TYAMLValue>(*this, std::move(scalar), std::move(tag));
}

TRef<TYAMLMapping> TYAMLSequence::AddMapping(TYAMLTag tag)
{
    return Append<TYAMLMapping>(*this, std::move(tag));
}

TRef<TYAMLSequence> TYAMLSequence::AddSequence(TYAMLTag tag)
{
    return Append<TYAMLSequence>(*this, std::move(tag));
}

TRef<TYAMLSet> TYAMLSequence::AddSet(TYAMLTag tag)
{
    return Append<TYAMLSet>(*this, std::move(tag));
}

// Values are the same when their case-folded texts are: after "Abc", "ABC" is dropped without an
// error, as is null. The first spelling stays.
void TYAMLSet::AddValue(const TRef<TYAMLValue>& value)
{
    if (!value || FValues.contains(value->AsString().toCaseFolded()))
        return;
    FValues.insert(value->AsString().toCaseFolded());
    TYAMLSequence::AddValue(value);
}

void TYAMLSet::Clear()
{
    TYAMLSequence::Clear();
    // The folded texts must go with the items, or the set would refuse values that it no longer
    // holds.
    FValues.clear();
}

std::vector<TRef<TYAMLValue>> TYAMLMapping::Values() const
{
    return KeyValues();
}

// The counterpart of `OwnItems`. The keys are in `FKeys` already, so the values taken must be in
// the same order.
std::vector<TRef<TYAMLValue>>& TYAMLMapping::OwnValues()
{
    if (FRead) {
        FValues = FRead->TakeValues(*this);
        FRead.reset();
    }
    return FValues;
}

// Gives the position in both lists, or -1. The scan tests for an empty key before it calls
// `front`, which needs a character; the sizes are equal by then, so that covers the candidate too.
int TYAMLMapping::IndexOf(const QString& key) const
{
    if (FIndex)
        return FIndex->value(key, -1);
    // Keys that the reader shares are found by their text's address, and most others differ in length or start.
    const auto found = std::find_if(FKeys.cbegin(), FKeys.cend(), [&key](const QString& candidate) {
        return candidate.size() == key.size() && (candidate.constData() == key.constData() || key.isEmpty() ||
                                                  (candidate.front() == key.front() && candidate == key));
    });
    return found == FKeys.cend() ? -1 : int(found - FKeys.cbegin());
}

TRef<TYAMLValue> TYAMLMapping::TryGetValue(const QString& key) const
{
    const int index = IndexOf(key);
    return index < 0 ? nullptr : KeyValues()[index];
}

const QString& TYAMLMapping::GetKey(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EArgumentOutOfRangeException(LibraryErrors::ArgumentOutOfRange);
    return FKeys[index];
}

// A missing key gives a null node that is not stored, so reading adds no key. `Ensure`, `GetArray`
// and `GetObj` do add it.
TRef<TYAMLValue> TYAMLMapping::GetValue(const QString& key)
{
    const auto value = TryGetValue(key);
    return value ? value : CreateNull(this);
}

TRef<TYAMLValue> TYAMLMapping::GetNodes(int)
{
    throw Exception("Cannot access Nodes on mapping type. Use Values[\"key\"] instead.");
}

void TYAMLMapping::Clear()
{
    TYAMLCollection::Clear();
    Comment.clear();
    FKeys.clear();
    FValues.clear();
    FRead.reset();
    // The hash must go with the keys, since `IndexOf` trusts it alone and would give positions in
    // an empty list.
    FIndex.reset();
}

const TYAMLValue& TYAMLMapping::Ensure(const QString& key, TYAMLScalar zero)
{
    const auto value = TryGetValue(key);
    // The reference stays good after `value` is gone because the mapping holds the node as well,
    // until the key is set anew or the mapping is cleared.
    return value ? *value : *Store<TYAMLValue>(*this, key, std::move(zero));
}

TRef<TYAMLSequence> TYAMLMapping::GetArray(const QString& key)
{
    const auto value = TryGetValue(key);
    return value ? value->AsSequence() : AddOrSetSequence(key);
}

TRef<TYAMLMapping> TYAMLMapping::GetObj(const QString& key)
{
    const auto value = TryGetValue(key);
    return value ? value->AsMapping() : AddOrSetMapping(key);
}

void TYAMLMapping::SetValue(const QString& key, TYAMLScalar scalar)
{
    // Settled before the scalar is moved from. An empty string stays a string here, whereas
    // `AddOrSetValue` with a scalar makes it null.
    const TYAMLTag tag = scalar.Type == vtTimestamp ? "!!timestamp" : "";
    Store<TYAMLValue>(*this, key, std::move(scalar), tag);
}

void TYAMLMapping::AddOrSetValue(const QString& key, const TRef<TYAMLValue>& value)
{
    TRef<TYAMLValue> stored = value ? value : CreateNull(this);
    std::vector<TRef<TYAMLValue>>& values = OwnValues();
    // A known key keeps its position and only its value changes, so neither the keys nor the hash
    // need an update.
    if (const int index = IndexOf(key); index >= 0) {
        values[index] = std::move(stored);
        return;
    }
    FKeys.append(key);
    values.push_back(std::move(stored));
    if (FIndex) {
        // The key was appended just before, so its position is the last: the third key gets 2.
        FIndex->insert(key, int(FKeys.size()) - 1);
    } else if (FKeys.size() > MostKeysWithoutIndex) {
        IndexKeys();
    }
}

void TYAMLMapping::IndexKeys()
{
    FIndex = std::make_unique<QHash<QString, int>>();
    // Room for twice the keys lets the mapping grow for a while without rehashing.
    FIndex->reserve(FKeys.size() * 2);
    for (int index = 0; index < FKeys.size(); ++index)
        FIndex->insert(FKeys[index], index);
}

TRef<TYAMLValue> TYAMLMapping::AddOrSetValue(const QString& key, TYAMLScalar scalar, TYAMLTag tag)
{
    if (scalar.Type == vtString && scalar.RawValue.isEmpty())
        scalar.Type = vtNull;
    return Store<TYAMLValue>(*this, key, std::move(scalar), std::move(tag));
}

TRef<TYAMLSequence> TYAMLMapping::AddOrSetSequence(const QString& key, TYAMLTag tag)
{
    return Store<TYAMLSequence>(*this, key, std::move(tag));
}

TRef<TYAMLMapping> TYAMLMapping::AddOrSetMapping(const QString& key, TYAMLTag tag)
{
    return Store<TYAMLMapping>(*this, key, std::move(tag));
}

TRef<TYAMLSet> TYAMLMapping::AddOrSetSet(const QString& key, TYAMLTag tag)
{
    return Store<TYAMLSet>(*this, key, std::move(tag));
}

// Keys that this mapping has keep their values; the others are appended in the order of the
// source.
void TYAMLMapping::MergeMapping(const TYAMLMapping& source)
{
    for (int index = 0; index < source.FKeys.size(); ++index)
        if (!ContainsKey(source.FKeys[index]))
            AddOrSetValue(source.FKeys[index], Merged(source.KeyValues()[index]));
}

TRef<TYAMLValue> TYAMLMapping::Merged(const TRef<TYAMLValue>& value)
{
    if (value->IsNull())
        return CreateNull(this);
    // Collections and timestamps are not copied: the same node then stands in both mappings, and a
    // change to it shows in both.
    if (!value->IsScalar() || value->IsTimeStamp())
        return value;
    const QString text = value->IsString()    ? value->AsString()
                         : value->IsBoolean() ? BoolToStr(value->AsBoolean())
                                              : value->CanonicalText();
    // Other scalars become new nodes made for this mapping, with the type and tag of the source,
    // so replacing one leaves the source alone.
    return Create<TYAMLValue>(this, TYAMLScalar(value->GetValueType(), text), value->GetTag());
}

} // namespace Quillax
