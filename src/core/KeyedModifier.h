#pragma once
// Common part of the keyed modifiers: values registered under string keys,
// combined with a base value by one UnitCalculate code. A code that does not
// apply to the value type leaves the result at the base value.
#include "core/GameVocabulary.h"

#include <map>
#include <type_traits>
#include <string>

template <class T>
class KeyedModifier {
public:
    KeyedModifier(T baseValue, int calculate) : _baseValue(baseValue), _calculate(calculate) { reset(); }

    T result() const { return result_; }
    T baseValue() const { return _baseValue; }
    int calculate() const { return _calculate; }
    const std::map<std::string, T>& entries() const { return _ps; }

    void reset() {
        result_ = _baseValue;
        for (auto& [key, value] : _ps) {
            if (!combine(value)) {
                result_ = _baseValue;
                return;
            }
        }
    }

protected:
    // False for a code that does not apply to T.
    bool combine(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (_calculate == UnitCalculate::Or) result_ = value || result_;
            else if (_calculate == UnitCalculate::And) result_ = value && result_;
            else return false;
        } else {
            if (_calculate == UnitCalculate::Mul) result_ = result_ * value;
            else if (_calculate == UnitCalculate::Add) result_ = result_ + value;
            else return false;
        }
        return true;
    }

    std::map<std::string, T> _ps;
    T result_;
    T _baseValue;
    int _calculate;
};

// Float and double modifiers: set may add to the key's old value.
template <class T>
class AddableKeyedModifier : public KeyedModifier<T> {
public:
    using KeyedModifier<T>::KeyedModifier;

    void set(const std::string& key, T value, bool byAdd = false) {
        if (byAdd) value += get(key);
        this->_ps[key] = value;
        this->reset();
    }
    // 0 for a key that is not set.
    T get(const std::string& key) const {
        auto it = this->_ps.find(key);
        return it == this->_ps.end() ? T(0) : it->second;
    }
    void clear() {
        this->_ps.clear();
        this->reset();
    }
};
