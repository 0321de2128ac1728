#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ProjectObjects.h"

namespace Quillax {

/// The base of the actions that own a project object. The object is stored inside the action, bears its name, and is
/// registered with the project for as long as the action lives.
class TObjectDefineAction : public TJQAction {
    QUILLAX_CLASS(TObjectDefineAction, TJQAction);

public:
    ~TObjectDefineAction() override { DropObject(); }

    const QString& GetObjectName() const { return FName; }
    /// Ignores an empty name. One that another object of the category has gets "Copy_of_" in front until it is free.
    void SetObjectName(const QString& name);

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + FName + " ]"; }
    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;
    void Loaded() override;
    void BeforeDeletion() override;

protected:
    explicit TObjectDefineAction(QString category) : FCategory(std::move(category)) {}

    /// Null until the action has been given one.
    template <class T>
    TRef<T> OwnedObject() const
    {
        return Supports<T>(FObject);
    }
    void Own(const TRef<IProjectObject>& object);
    /// Raises `EFailAction` unless there is an object with a usable name. The messages spell its kind in two ways.
    void CheckDefinition(const QString& kind, const QString& kindOfNames) const;

private:
    void RegisterObject();
    void DropObject();

    const QString FCategory;
    QString FName;
    TRef<IProjectObject> FObject;
};

} // namespace Quillax
