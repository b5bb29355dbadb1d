#pragma once

// A stored record's columns are its field list (ORBIT_FIELDS, each field under its column
// name): the SQL column lists, the binders and the readers are made from it, so a column is
// named once beside its member (and once more in the migration that made it).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "orbit/reflect/FieldList.hpp"
#include "server/store/Database.hpp"

namespace orbit::server::columns {

// Calls f(index, field) for the fields of T from `first` on.
template <class T, class F>
void ForEachFrom(size_t first, F&& f) {
  size_t i = 0;
  ForEachField<T>([&](const auto& field) {
    if (i >= first) f(i, field);
    ++i;
  });
}

// "a, b, c": the columns of T from field `first` on.
template <class T>
std::string List(size_t first = 0) {
  std::string out;
  ForEachFrom<T>(first, [&](size_t, const auto& field) {
    if (!out.empty()) out += ", ";
    out += field.name;
  });
  return out;
}

// "?, ?, ?": a parameter per column of T from field `first` on.
template <class T>
std::string Parameters(size_t first = 0) {
  std::string out;
  ForEachFrom<T>(first, [&](size_t, const auto&) { out += out.empty() ? "?" : ", ?"; });
  return out;
}

// "a = ?, b = ?": an assignment per column of T from field `first` on (an UPDATE's SET).
template <class T>
std::string Assignments(size_t first = 0) {
  std::string out;
  ForEachFrom<T>(first, [&](size_t, const auto& field) {
    if (!out.empty()) out += ", ";
    out += std::string(field.name) + " = ?";
  });
  return out;
}

// "INSERT INTO table (every column) VALUES (a parameter each)".
template <class T>
std::string Insert(std::string_view table) {
  return "INSERT INTO " + std::string(table) + " (" + List<T>() + ") VALUES (" + Parameters<T>() +
         ")";
}

// Binds the fields of `r` from `first` on, in order, to the next parameters of `s`.
template <class T>
void Bind(Statement& s, const T& r, size_t first = 0) {
  ForEachFrom<T>(first, [&](size_t, const auto& field) { s.Bind(r.*(field.member)); });
}

// The record in the row `s` stands on, its columns selected in field order (List<T>()).
template <class T>
T Read(const Statement& s) {
  T r{};
  ForEachFrom<T>(0, [&](size_t i, const auto& field) {
    using M = typename std::remove_cvref_t<decltype(field)>::Type;
    if constexpr (std::is_same_v<M, std::string>) {
      r.*(field.member) = s.Text(static_cast<int>(i));
    } else {
      static_assert(std::is_same_v<M, int64_t>, "a stored field is a text or an integer");
      r.*(field.member) = s.Int(static_cast<int>(i));
    }
  });
  return r;
}

}  // namespace orbit::server::columns
