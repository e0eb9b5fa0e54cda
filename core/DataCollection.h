#pragma once
#include <vector>

// A list of records under one name, for JSON texts of the form {"DataList": [...]}.
template <class T>
struct DataCollection {
  std::vector<T> DataList;
};
