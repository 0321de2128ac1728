/*
 * Turns value descriptions of project parts into real objects. The modifiers and the helpers for
 * variables, lists and calls only collect names, values, children and callbacks in a `TNode`;
 * `Build` then resolves the class, creates the object and applies all of it, children recursively.
 * Mistakes such as an unknown class, property or event therefore raise when the node is built, not
 * where it is written.
 */
#include "Support/Nodes.h"

#include "Core/ActionBase/Action.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Variables/TargetParamValues.h"
#include "Support/Host.h"

namespace Quillax::Test {

namespace {

void SetProperty(ISerializable& object, const TProperty& given)
{
    const TPropertyInfo* property = object.ClassInfo().FindProperty(given.Name);
    // A property that the class declares wins; the object's custom properties are asked only when
    // the class has none of that name, and they get the value as text.
    if (auto* custom = Supports<ICustomPropertyObject>(&object); custom && !property && custom->HasProperty(given.Name))
        return custom->UpdateProperty(given.Name, given.Value.ToString());
    if (!property || !property->CanWrite())
        throw Exception(object.ClassInfo().Name + " has no property " + given.Name + " to set");

    // `SetPropAsString` passes over what it cannot read, which would hide a slip in a test.
    const TTypeKind kind = property->Type.Kind;
    // `Set` takes the variant itself, so `SetPropAsString` is left with the texts for the other
    // kinds.
    if (!given.Value.IsString() || kind == TTypeKind::Boolean || kind == TTypeKind::Integer)
        return property->Set(object, given.Value);
    const QString text = given.Value.ToString();
    SetPropAsString(object, *property, text);
    // An enumeration is read back: a text that was passed over leaves the earlier value, whose
    // name then differs from the one given.
    if (kind == TTypeKind::Enumeration && !SameText(GetPropAsString(object, *property), text))
        throw Exception(text + " is no value of " + given.Name);
}

TNode Arguments(const std::vector<TArgument>& arguments)
{
    // The lambda holds a copy of the arguments, since it runs in `Build`, when the caller's vector
    // may be gone.
    return Action<TTargetParamValueList>().With<TTargetParamValueList>([arguments](auto& values) {
        for (const TArgument& argument : arguments)
            values.AddParamValue(argument.Name, argument.Value)->OutVariableName = argument.Out;
    });
}

// 5 gives btInteger, 2.5 gives btDouble, and a value of no listed type, such as an empty one,
// gives btVariant.
const char* VariableTypeFor(const TVariant& value)
{
    if (value.IsString())
        return "btString";
    if (value.Type() == VT_BOOL)
        return "btBoolean";
    if (value.IsNumber())
        return value.IsInteger() ? "btInteger" : "btDouble";
    return value.Type() == VT_DATE ? "btDateTime" : "btVariant";
}

} // namespace

TNode::TNode(QString storedName, TProperties properties, TNodes children)
    : FStoredName(std::move(storedName)), FProperties(std::move(properties)), FChildren(std::move(children))
{}

TNode::TNode(TClassOf classOf, TProperties properties, TNodes children)
    : FClassOf(classOf), FProperties(std::move(properties)), FChildren(std::move(children))
{}

TNode TNode::Set(const QString& property, const TVariant& value) const
{
    TNode copy = *this;
    // Properties are appended, not replaced, and `Build` applies them in order, so of two values
    // for one property the later is set last.
    copy.FProperties.push_back({property, value});
    return copy;
}

TNode TNode::Changed(std::function<void(IInterface&)> change) const
{
    TNode copy = *this;
    copy.FChanges.push_back(std::move(change));
    return copy;
}

TNode TNode::Script(const QString& event, const QString& text, const QString& language) const
{
    return With<TJQAction>([=](TJQAction& action) {
        const auto script = action.GetScriptByName(event);
        if (!script)
            throw Exception(action.ClassInfo().Name + " has no event " + event);
        script->ScriptLanguage = language;
        script->SetScript(text);
    });
}

TNode TNode::When(const QString& condition, const QString& language) const
{
    return Script(ScriptEvents::Condition, condition, language);
}

const TClassInfo& TNode::Class() const
{
    UseCore();
    if (FClassOf)
        return FClassOf();
    // The shipped packages are loaded only when the name is still unknown, which spares the cost
    // where the class is already registered.
    if (!TSerializationRegistry::FindClass(FStoredName))
        UseShippedPackages();
    const TClassInfo* type = TSerializationRegistry::FindClass(FStoredName);
    if (!type)
        throw Exception("No class is stored as " + FStoredName + ". `UsePackage` tells why a package does not load.");
    return *type;
}

TRef<ISerializable> TNode::Build(ISerializable* parent, const TRef<ISerializable>& root) const
{
    const auto object = ISerializable::CreateEx(Class(), parent, FStoredName);
    object->SetRootObject(root);
    QString typeID;
    if (const auto action = Supports<TJQAction>(object);
        action && TSerializationRegistry::FindClass(FStoredName, &typeID))
        if (!typeID.isEmpty())
            action->SetActionTypeID(typeID);

    // Children come after the object's own properties, and the changes after both, so that a
    // callback finds the object filled. `Loaded` ends the work; each child has had its own call by
    // then.
    for (const TProperty& property : FProperties)
        SetProperty(*object, property);
    for (const TNode& child : FChildren)
        object->AddChildObject(child.Build(object.get(), root));
    for (const auto& change : FChanges)
        change(*object);
    object->Loaded();
    return object;
}

void Append(TNodes& nodes, const TNode& node)
{
    nodes.push_back(node);
}

void Append(TNodes& nodes, const TNodes& more)
{
    nodes.insert(nodes.end(), more.begin(), more.end());
}

TNode Variable(const QString& name, const TVariant& value)
{
    return Action("variable",
                  {{"Name", name}, {"VariableType", VariableTypeFor(value)}, {"DefaultValue", value.ToString()}});
}

TNode Password(const QString& name, const QString& value)
{
    return Action("variable", {{"Name", name}, {"VariableType", "btPassword"}, {"DefaultValue", value}});
}

TNode List(const QString& name, const TNodes& parts)
{
    // Only the stored name sorts the parts: with `Step("A")` and `Parameter("P")`, P becomes a
    // direct child of the target and A goes under "rootaction", as does a node made by class,
    // which has no stored name.
    TNodes parameters, dependencies, actions;
    for (const TNode& part : parts) {
        const QString& kind = part.StoredName();
        (kind == "target.arg" ? parameters : kind == "target.dependency" ? dependencies : actions).push_back(part);
    }
    return Action("target", {{"Name", name}, {"TargetID", name}}, parameters,
                  Action("target.dependencies", dependencies), Action("rootaction", actions));
}

TNode Parameter(const QString& name, const QString& defaultValue)
{
    return Action("target.arg", {{"Name", name}, {"DefaultValue", defaultValue}});
}

TNode DependsOn(const QString& list, const std::vector<TArgument>& arguments)
{
    return Action("target.dependency", {{"TargetID", list}}, Arguments(arguments));
}

TNode Call(const QString& list, const std::vector<TArgument>& arguments)
{
    return Action("action.target.execute", {{"ActionListID", list}}, Arguments(arguments));
}

} // namespace Quillax::Test
