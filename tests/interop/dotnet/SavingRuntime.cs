// Compiled into the library "korvane.Saving.Runtime": the entry type every save file's root
// array holds, declared as the save format names it, and the adaptable classes stored inside
// saves with their attributes.
using System;
using System.Reflection;
using System.Runtime.Serialization;

namespace korvane.Saving.Runtime
{
    public abstract class AdaptableSave
    {
        [Serializable]
        public struct Entry
        {
            public string key;
            public object value;

            public Entry(string key, object value)
            {
                this.key = key;
                this.value = value;
            }
        }
    }

    [AttributeUsage(AttributeTargets.Field)]
    public class AdaptedValueAttribute : Attribute
    {
        public readonly object value;

        public AdaptedValueAttribute(bool value) { this.value = value; }
        public AdaptedValueAttribute(int value) { this.value = value; }
        public AdaptedValueAttribute(float value) { this.value = value; }
        public AdaptedValueAttribute(string value) { this.value = value; }
    }

    [AttributeUsage(AttributeTargets.Field | AttributeTargets.Method | AttributeTargets.Property)]
    public class AdaptedValueProviderAttribute : Attribute
    {
        public readonly string targetFieldName;

        public AdaptedValueProviderAttribute(string targetFieldName) { this.targetFieldName = targetFieldName; }
    }

    // Before the formatter sets the stored members, every marked field takes its attribute's value,
    // so a member an older file lacks keeps it.
    [Serializable]
    public abstract class AdaptableClass
    {
        const BindingFlags Flags = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;

        [OnDeserializing]
        void OnDeserializing(StreamingContext context)
        {
            foreach (MemberInfo member in GetType().GetMembers(Flags))
            {
                var adapted = (AdaptedValueAttribute)Attribute.GetCustomAttribute(member, typeof(AdaptedValueAttribute));
                if (adapted != null && member is FieldInfo) ((FieldInfo)member).SetValue(this, adapted.value);
                var provider = (AdaptedValueProviderAttribute)Attribute.GetCustomAttribute(
                    member, typeof(AdaptedValueProviderAttribute));
                if (provider == null) continue;
                object value;
                if (member is FieldInfo) value = ((FieldInfo)member).GetValue(this);
                else if (member is MethodInfo) value = ((MethodInfo)member).Invoke(this, null);
                else if (member is PropertyInfo) value = ((PropertyInfo)member).GetValue(this, null);
                else throw new InvalidOperationException("Wrong member type");
                GetType().GetField(provider.targetFieldName, Flags).SetValue(this, value);
            }
        }
    }

    // The interop suite's adaptable class; tests/interop/InteropProfile.cpp declares the same one.
    [Serializable]
    public class InteropProfile : AdaptableClass
    {
        public int coins;
        public float volume;
        public string name;
        public bool tutorialDone;
        public long played;
        public double ratio;
        [AdaptedValue(3)] public int lives;
        string title;

        public InteropProfile(int coins, float volume, string name, bool tutorialDone, long played, double ratio,
                              int lives, string title)
        {
            this.coins = coins;
            this.volume = volume;
            this.name = name;
            this.tutorialDone = tutorialDone;
            this.played = played;
            this.ratio = ratio;
            this.lives = lives;
            this.title = title;
        }

        public string Title { get { return title; } }

        [AdaptedValueProvider("title")]
        string DefaultTitle() { return "Rookie"; }
    }
}
