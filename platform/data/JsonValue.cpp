/*
 * Turns JSON text into a JsonValue tree by recursive descent and writes such a tree back as text.
 * Parse hands the text to a Parser, whose Value picks a reader by the next character; arrays and
 * objects call Value again one level deeper. The readers share one cursor, and a false return
 * unwinds through the callers to Run, which puts the position in front of the reason. Dump goes
 * the other way: DumpTo recurses over the tree and appends to a single string.
 */
#include "platform/data/JsonValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ts {

namespace {

// Container, string and number readers start with the cursor on their first character and, on
// success, leave it just past their last. The parser holds only a view, so the text must outlive
// it, and it serves one Run because cursor and error are not reset.
class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  // On failure `out` may hold a partly built value: "[1, x" leaves an array containing 1.
  bool Run(JsonValue& out, std::string& error) {
    SkipSpace();
    if (!Value(out, 0)) {
      error = Where() + error_;
      return false;
    }
    SkipSpace();
    if (p_ != t_.size()) {
      error = Where() + "unexpected text after the document";
      return false;
    }
    return true;
  }

 private:
  std::string Where() const {
    int line = 1, col = 1;
    for (size_t i = 0; i < p_ && i < t_.size(); ++i) {
      if (t_[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col) + ": ";
  }
  // Returns false so that a reader can fail in one statement. The cursor stays put, since Run
  // derives the reported position from it.
  bool Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  void SkipSpace() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r'))
      ++p_;
  }
  bool Literal(std::string_view word) {
    // substr shortens its count at the end of the text, so a cut-off word just compares unequal.
    // Only the prefix is tested: in "trueish" the leftover "ish" is rejected by whoever called
    // Value.
    if (t_.substr(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  bool Value(JsonValue& out, int depth) {
    // Bounds the recursion, and so the stack. The root has depth 0; a value at depth 129 is
    // refused.
    if (depth > 128) return Fail("nesting too deep");
    if (p_ >= t_.size()) return Fail("unexpected end of text");
    char c = t_[p_];
    if (c == '{') return ObjectValue(out, depth);
    if (c == '[') return ArrayValue(out, depth);
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      out = JsonValue(std::move(s));
      return true;
    }
    if (Literal("true")) {
      out = JsonValue(true);
      return true;
    }
    if (Literal("false")) {
      out = JsonValue(false);
      return true;
    }
    if (Literal("null")) {
      out = JsonValue();
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    return Fail("expected a value");
  }
  // Checks the shape by hand before converting, so other forms strtod accepts, such as hex or
  // "inf", never reach it.
  bool Number(JsonValue& out) {
    size_t start = p_;
    if (t_[p_] == '-') ++p_;
    // Reports whether at least one digit was consumed, which is what refuses "-", "1." and "1e".
    auto digits = [&] {
      size_t s = p_;
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
      return p_ > s;
    };
    if (!digits()) return Fail("bad number");
    if (p_ < t_.size() && t_[p_] == '.') {
      ++p_;
      if (!digits()) return Fail("bad number");
    }
    if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
      ++p_;
      if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
      if (!digits()) return Fail("bad number");
    }
    // strtod needs a terminating null, which a view into the text does not have.
    std::string num(t_.substr(start, p_ - start));
    double v = std::strtod(num.c_str(), nullptr);
    // Text such as 1e999 converts to infinity; refusing it keeps every parsed number finite.
    if (!std::isfinite(v)) return Fail("number out of range");
    out = JsonValue(v);
    return true;
  }
  // Picks one to four bytes by the size of the code point. 0xE9 takes two: 0xC0 | 3 is 0xC3, and
  // 0x80 | 0x29 is 0xA9.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool Hex4(uint32_t& v) {
    // Checking the length once lets the loop read four characters without further bounds tests.
    if (p_ + 4 > t_.size()) return Fail("bad \\u escape");
    v = 0;
    for (int i = 0; i < 4; ++i) {
      char h = t_[p_++];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') v |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v |= static_cast<uint32_t>(h - 'A' + 10);
      else return Fail("bad \\u escape");
    }
    return true;
  }
  bool String(std::string& s) {
    ++p_;  // opening quote
    while (p_ < t_.size()) {
      char c = t_[p_++];
      if (c == '"') return true;
      // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and be
      // taken for a control character.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        s += c;
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as an unterminated string.
      if (p_ >= t_.size()) break;
      char e = t_[p_++];
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && t_.substr(p_, 2) == "\\u") {
            p_ += 2;
            uint32_t lo;
            if (!Hex4(lo)) return false;
            if (lo >= 0xDC00 && lo < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          AppendUtf8(s, cp);
          break;
        }
        default:
          return Fail("bad escape in a string");
      }
    }
    return Fail("unterminated string");
  }
  bool ArrayValue(JsonValue& out, int depth) {
    ++p_;
    out = JsonValue::Array();
    SkipSpace();
    // The empty array is handled here because the loop demands a value after '[' and after each
    // comma; that is also why "[1,]" fails.
    if (p_ < t_.size() && t_[p_] == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      JsonValue v;
      // Each element is built apart and moved in only when complete, so a failed one never enters
      // the array.
      if (!Value(v, depth + 1)) return false;
      out.Push(std::move(v));
      SkipSpace();
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == ']') {
        ++p_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }
  bool ObjectValue(JsonValue& out, int depth) {
    ++p_;
    out = JsonValue::Object();
    SkipSpace();
    if (p_ < t_.size() && t_[p_] == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (p_ >= t_.size() || t_[p_] != '"') return Fail("expected a member name");
      std::string key;
      if (!String(key)) return false;
      // Set would silently replace the earlier member, so a repeat has to be caught before it.
      if (out.Has(key)) return Fail("duplicate member name");
      SkipSpace();
      if (p_ >= t_.size() || t_[p_] != ':') return Fail("expected ':'");
      ++p_;
      SkipSpace();
      JsonValue v;
      if (!Value(v, depth + 1)) return false;
      out.Set(key, std::move(v));
      SkipSpace();
      if (p_ < t_.size() && t_[p_] == ',') {
        ++p_;
        continue;
      }
      if (p_ < t_.size() && t_[p_] == '}') {
        ++p_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  std::string_view t_;
  size_t p_ = 0;
  // The reason alone, without a position; Run adds that.
  std::string error_;
};

// The counterpart of Parser::String. Bytes from 0x80 up pass through unchanged, so UTF-8 text
// stays readable.
void Quote(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string& error) {
  Parser p(text);
  return p.Run(out, error);
}

// By value, not spelling: 3.0 and 3e0 pass, 2.5 does not. The range test is what makes the cast in
// AsInt well defined, so ask this before calling it.
bool JsonValue::IsInt() const {
  return type_ == Type::Number && std::floor(number_) == number_ && number_ >= -2147483648.0 &&
         number_ <= 2147483647.0;
}

const char* JsonValue::TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "a boolean";
    case Type::Number: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
  }
  return "?";
}

// Returns null for a missing key, and for a value that is not an object, since its member list is
// empty. The pointer is good only until the members change.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (auto& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

// A value of another type is first turned into an empty object, losing its content. Adding another
// member may move the storage and invalidate the returned reference.
JsonValue& JsonValue::Set(std::string_view key, JsonValue v) {
  if (type_ != Type::Object) {
    *this = Object();
  }
  for (auto& m : members_)
    if (m.first == key) {
      m.second = std::move(v);
      return m.second;
    }
  members_.emplace_back(std::string(key), std::move(v));
  return members_.back().second;
}

// Member order counts: {"a":1,"b":2} differs from {"b":2,"a":1}.
bool JsonValue::operator==(const JsonValue& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return bool_ == o.bool_;
    case Type::Number: return number_ == o.number_;
    case Type::String: return string_ == o.string_;
    case Type::Array: return items_ == o.items_;
    case Type::Object: return members_ == o.members_;
  }
  return false;
}

std::string JsonValue::Dump(int indent) const {
  std::string out;
  DumpTo(out, indent, 0);
  return out;
}

// `depth` is the level of this value: children are indented one step further, and the closing
// bracket returns to `depth`. With indent 2, an array holding 1 becomes "[", "  1" and "]" on
// three lines.
void JsonValue::DumpTo(std::string& out, int indent, int depth) const {
  auto newline = [&](int d) {
    // A negative indent means compact output; zero still breaks lines.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent * d), ' ');
  };
  switch (type_) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += bool_ ? "true" : "false"; break;
    case Type::Number: {
      // JSON has no spelling for infinity or NaN, so these read back as null.
      if (!std::isfinite(number_)) {
        out += "null";
      } else if (std::floor(number_) == number_ && std::fabs(number_) < 1e15) {
        out += std::to_string(static_cast<long long>(number_));
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", number_);
        out += buf;
      }
      break;
    }
    case Type::String: Quote(out, string_); break;
    case Type::Array:
      out += '[';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += indent < 0 ? "," : ",";
        newline(depth + 1);
        items_[i].DumpTo(out, indent, depth + 1);
      }
      // Skipped when empty, so the brackets stay together as [].
      if (!items_.empty()) newline(depth);
      out += ']';
      break;
    case Type::Object:
      out += '{';
      for (size_t i = 0; i < members_.size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        Quote(out, members_[i].first);
        out += indent < 0 ? ":" : ": ";
        members_[i].second.DumpTo(out, indent, depth + 1);
      }
      if (!members_.empty()) newline(depth);
      out += '}';
      break;
  }
}

}  // namespace ts
