#pragma once
// Either a value read from a data table or the CsvError that stopped the reading. Reading never
// throws: callers test `ok()` and report `error()`.
#include "core/CsvError.h"

#include <cassert>
#include <optional>
#include <utility>

template <class T>
class CsvResult {
public:
    CsvResult(T value) : value_(std::move(value)) {}          // NOLINT: implicit, like a return value
    CsvResult(CsvError error) : error_(std::move(error)) {}   // NOLINT

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const {
        assert(ok() && "reading the value of a failed CsvResult");
        return *value_;
    }
    T& value() {
        assert(ok() && "reading the value of a failed CsvResult");
        return *value_;
    }
    const CsvError& error() const {
        assert(!ok() && "reading the error of a successful CsvResult");
        return *error_;
    }

private:
    std::optional<T> value_;
    std::optional<CsvError> error_;
};
