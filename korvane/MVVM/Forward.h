#pragma once
// Declarations of the templates whose untyped base is their void specialisation
// (Property<> is the untyped property reference, Property<int> the typed one), so every header
// names them with the same default argument.
namespace korvane::MVVM {

template <class T = void> class IDataModelProperty;
template <class T = void> class DataModelProperty;
template <class T = void> class Property;
template <class T = void> class IReadOnlyEvent;
template <class T = void> class IDataModelEvent;
template <class T = void> class DataModelEvent;
template <class T = void> class Event;
template <class T = void> class IDataModelCollectionProperty;
template <class T = void> class CollectionProperty;

class DataModel;
class DataModelMember;

} // namespace korvane::MVVM
