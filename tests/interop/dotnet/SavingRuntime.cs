// Compiled into the library "korvane.Saving.Runtime": the entry type every save file's root
// array holds, declared as the save format names it.
using System;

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
}
