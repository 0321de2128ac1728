using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;

namespace Quillax.Actions.Hosting
{
    [Flags]
    enum InvokeFlags { Method = 1, Get = 2, Put = 4, PutRef = 8 }

    /// <summary>The core's calls of the public instance members of managed objects.</summary>
    static class LateBinding
    {
        const BindingFlags Visible = BindingFlags.Instance | BindingFlags.Public | BindingFlags.IgnoreCase;

        public static bool HasMember(object target, string name) => Members(target.GetType(), name).Any();

        /// <summary>Answers the result, and then the values of the arguments at the positions in references.</summary>
        public static object[] Invoke(object target, Type type, string name, InvokeFlags flags, object[] arguments,
                                      object[] references)
        {
            object result = Call(target, type, name, flags, arguments);
            return new[] { result }.Concat(references.Select(position => arguments[(int)position])).ToArray();
        }

        static object Call(object target, Type type, string name, InvokeFlags flags, object[] values)
        {
            // The default member of an object, without arguments, is its text.
            if (name == "" && values.Length == 0)
                return target.ToString();

            bool isPut = (flags & (InvokeFlags.Put | InvokeFlags.PutRef)) != 0;
            MemberInfo[] members = (name == "" ? type.GetDefaultMembers() : Members(type, name)).ToArray();
            FieldInfo field = members.OfType<FieldInfo>().FirstOrDefault();
            if (field != null && !isPut && values.Length == 0)
                return field.GetValue(target);
            if (field != null && isPut && values.Length == 1) {
                field.SetValue(target, Coerce(values[0], field.FieldType));
                return null;
            }

            MethodInfo method = members.Select(member => Accessor(member, isPut, flags))
                .Where(candidate => candidate != null && Takes(candidate, values.Length))
                .OrderByDescending(candidate => Fit(candidate, values)).FirstOrDefault();
            if (method == null)
                throw new MissingMethodException(type.FullName, name);
            return CallMethod(target, method, values);
        }

        static IEnumerable<MemberInfo> Members(Type type, string name)
        {
            // GetMember would take a final "*" for a wildcard.
            return name.EndsWith("*", StringComparison.Ordinal) ? new MemberInfo[0] : type.GetMember(name, Visible);
        }

        static MethodInfo Accessor(MemberInfo member, bool isPut, InvokeFlags flags)
        {
            var property = member as PropertyInfo;
            if (isPut)
                return property?.GetSetMethod();
            if (property != null)
                return flags.HasFlag(InvokeFlags.Get) ? property.GetGetMethod() : null;
            return member as MethodInfo;
        }

        static bool Takes(MethodInfo method, int count)
        {
            ParameterInfo[] parameters = method.GetParameters();
            return count <= parameters.Length && parameters.Skip(count).All(parameter => parameter.IsOptional);
        }

        /// <summary>Tells overloads apart: an argument of the very type counts most.</summary>
        static int Fit(MethodInfo method, object[] values)
        {
            return method.GetParameters().Zip(values, (parameter, value) =>
                value?.GetType() == parameter.ParameterType ? 2 :
                parameter.ParameterType.IsInstanceOfType(value) ? 1 : 0).Sum();
        }

        static object CallMethod(object target, MethodInfo method, object[] values)
        {
            ParameterInfo[] parameters = method.GetParameters();
            object[] passed = parameters.Select((parameter, index) =>
                index < values.Length ? Coerce(values[index], parameter.ParameterType) : Type.Missing).ToArray();
            object result = method.Invoke(target, passed);
            for (int index = 0; index < values.Length; ++index)
                if (parameters[index].ParameterType.IsByRef)
                    values[index] = passed[index];
            return result;
        }

        /// <summary>A value of the core as the type that managed code wants. Its objects take on any interface.</summary>
        public static object Coerce(object value, Type type)
        {
            type = type.IsByRef ? type.GetElementType() : type;
            if (type == typeof(void))
                return null;
            if (value == null)
                return type.IsValueType ? Activator.CreateInstance(type) : null;
            if (value is NativeObject && type.IsInterface)
                return ((NativeObject)value).As(type);
            if (type.IsInstanceOfType(value))
                return value;
            if (type.IsArray && value is object[])
                return CoerceArray((object[])value, type.GetElementType());
            type = Nullable.GetUnderlyingType(type) ?? type;
            return type.IsEnum ? Enum.ToObject(type, value) : Convert.ChangeType(value, type, CultureInfo.InvariantCulture);
        }

        static Array CoerceArray(object[] elements, Type elementType)
        {
            Array array = Array.CreateInstance(elementType, elements.Length);
            for (int index = 0; index < elements.Length; ++index)
                array.SetValue(Coerce(elements[index], elementType), index);
            return array;
        }
    }
}
