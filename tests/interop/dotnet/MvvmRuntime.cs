// Compiled into the library "korvane.MVVM.Runtime": the unit of a data model's saved state.
using System;

namespace korvane.MVVM.Runtime
{
    public class DataModel
    {
        [Serializable]
        public class MemberSave
        {
            public string guid;
            public object data;

            public MemberSave(string guid, object data)
            {
                this.guid = guid;
                this.data = data;
            }
        }
    }
}
