// A reader of the PDF files the printed sheet writes, written apart from
// the writer: it checks the file's frame (header, every object where the
// cross-reference table says, every stream as long as its /Length says,
// the end) and runs each page's content, forms included, through the
// transformation matrices into the lines and texts on the page, in points.
// Uncompressed streams and the operators of lines, rectangles, colours and
// texts only; anything else is reported.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace travex::testing {

struct PdfSegment {
  double x1, y1, x2, y2;
  std::uint32_t rgb;  // the stroke colour
  double width;       // the line width on the page
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

struct PdfText {
  double x, y;       // where the text starts on the page
  double size;       // the font size on the page
  bool turned;       // reading upwards
  std::string text;  // the string's bytes (WinAnsi)
};

struct PdfPage {
  double width = 0, height = 0;  // the MediaBox
  std::vector<PdfSegment> segments;
  std::vector<PdfText> texts;
};

// The constructor does the whole reading: it checks the frame, notes in `offsets_` where objects
// begin, follows trailer, catalog and page tree, and runs each page. object() and stream() rest on
// `offsets_`, so the table has to be read before either is called. A broken rule ends in
// std::runtime_error from fail(), though std::stoul and the range checks of std::string can throw
// their own exceptions.
class PdfReader {
 public:
  explicit PdfReader(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.rfind("%PDF-1.", 0) != 0) fail("no PDF header");
    if (bytes_.size() < 6 || bytes_.substr(bytes_.size() - 6) != "%%EOF\n") fail("no %%EOF at the end");
    const auto start = bytes_.rfind("startxref\n");
    if (start == std::string::npos) fail("no startxref");
    const std::size_t table = std::stoul(bytes_.substr(start + 10));
    if (bytes_.compare(table, 5, "xref\n") != 0) fail("startxref does not point at the table");
    std::size_t at = table + 5;
    // For "0 12" this reads first 0 and count 12, `at` moving past each number and the blanks
    // after it. One section is read, and the trailer has to follow its last entry.
    const std::size_t first = number(at), count = number(at);
    if (first != 0) fail("the table does not start at object 0");
    skipBlanks(at);
    for (std::size_t n = 0; n < count; ++n, at += 20) {
      // An entry such as "0000000017 00000 n \n" has the offset in its first 10 bytes, the kind at
      // index 17, and a blank and a line feed at 18 and 19.
      const std::string entry = bytes_.substr(at, 20);
      if (entry.size() != 20 || entry[18] != ' ' || entry[19] != '\n') fail("a table entry is not 20 bytes");
      if (entry[17] != 'n') continue;
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      const std::string head = std::to_string(n) + " 0 obj\n";
      if (bytes_.compare(offset, head.size(), head) != 0) fail("object " + std::to_string(n) + " is not where the table says");
      offsets_[static_cast<int>(n)] = offset + head.size();
    }
    if (bytes_.find("trailer", at) != at) fail("no trailer after the table");
    const std::string trailer = bytes_.substr(at, start - at);
    const int root = reference(trailer, "/Root");
    const int pages = reference(object(root), "/Pages");
    const std::string tree = object(pages);
    const auto kids = tree.find("/Kids [");
    if (kids == std::string::npos) fail("no /Kids");
    // 7 skips "/Kids [". For "3 0 R 5 0 R]" each turn takes the object number, drops the
    // generation and steps over the R. Every kid is read as a page, so the tree has to be flat.
    std::size_t k = kids + 7;
    while (charAt(tree, k) != ']') {
      const int page = static_cast<int>(numberIn(tree, k));
      numberIn(tree, k);
      k = tree.find('R', k) + 1;
      skipBlanksIn(tree, k);
      pages_.push_back(readPage(page));
    }
  }

  const std::vector<PdfPage>& pages() const { return pages_; }
  // The body of object n: its dictionary, and its stream's data when it has one.
  std::string object(int n) const {
    const auto found = offsets_.find(n);
    if (found == offsets_.end()) fail("no object " + std::to_string(n));
    // The body ends at the first "endobj\n" after its head, so these bytes must not occur inside a
    // stream.
    const auto end = bytes_.find("endobj\n", found->second);
    return bytes_.substr(found->second, end - found->second);
  }
  std::string stream(int n) const {
    const std::string body = object(n);
    const auto open = body.find(">>\nstream\n");
    if (open == std::string::npos) fail("object " + std::to_string(n) + " has no stream");
    const std::string dictionary = body.substr(0, open);
    std::size_t length;
    const auto at = dictionary.find("/Length ");
    if (at == std::string::npos) fail("a stream without /Length");
    std::size_t k = at + 8;
    // The length is a number or a reference: "/Length 12 0 R " first yields 12 and leaves k at "0
    // R ", so the real length is read from the body of object 12.
    length = numberIn(dictionary, k);
    if (dictionary.compare(k, 5, "0 R >") == 0 || dictionary.compare(k, 4, "0 R ") == 0) {
      std::string lengthObject = object(static_cast<int>(length));
      std::size_t j = 0;
      length = numberIn(lengthObject, j);
    }
    const std::string data = body.substr(open + 10, length);
    // "endstream" has to follow the last counted byte directly; a line feed before it belongs to
    // the data and to /Length.
    if (body.compare(open + 10 + length, 10, "endstream\n") != 0) fail("a stream is not as long as its /Length");
    return data;
  }

 private:
  struct State {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // the matrix
    std::uint32_t rgb = 0;
    double width = 1;
    // The root of the determinant's size: 2 for a doubling, 1 for a quarter turn (0 1 -1 0), and
    // the geometric mean when two perpendicular axes are scaled differently.
    double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  };

  [[noreturn]] static void fail(const std::string& why) { throw std::runtime_error("PDF: " + why); }
  static char charAt(const std::string& s, std::size_t k) { return k < s.size() ? s[k] : '\0'; }
  static void skipBlanksIn(const std::string& s, std::size_t& k) {
    while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
  }
  void skipBlanks(std::size_t& k) const { skipBlanksIn(bytes_, k); }
  // Reads unsigned digits only and takes the blanks on both sides, so calls in a row read numbers
  // in a row.
  static std::size_t numberIn(const std::string& s, std::size_t& k) {
    skipBlanksIn(s, k);
    std::size_t begin = k;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
    if (begin == k) fail("a number expected");
    const std::size_t v = std::stoul(s.substr(begin, k - begin));
    skipBlanksIn(s, k);
    return v;
  }
  std::size_t number(std::size_t& k) const { return numberIn(bytes_, k); }
  static int reference(const std::string& dictionary, const std::string& key) {
    const auto at = dictionary.find(key + " ");
    if (at == std::string::npos) fail("no " + key);
    std::size_t k = at + key.size();
    return static_cast<int>(numberIn(dictionary, k));
  }
  static std::vector<double> numbersAfter(const std::string& dictionary, const std::string& key) {
    const auto at = dictionary.find(key + " [");
    if (at == std::string::npos) fail("no " + key);
    std::vector<double> out;
    const char* p = dictionary.c_str() + at + key.size() + 2;
    while (*p != ']') {
      char* end;
      out.push_back(std::strtod(p, &end));
      // When strtod takes nothing it leaves `end` at `p`; failing here also stops a list without
      // its bracket at the string's final zero byte.
      if (end == p) fail("a number expected in " + key);
      p = end;
      while (*p == ' ') ++p;
    }
    return out;
  }

  PdfPage readPage(int n) {
    const std::string dictionary = object(n);
    PdfPage page;
    const std::vector<double> box = numbersAfter(dictionary, "/MediaBox");
    page.width = box.at(2) - box.at(0);
    page.height = box.at(3) - box.at(1);
    std::map<std::string, int> forms;
    if (const auto x = dictionary.find("/XObject << /"); x != std::string::npos) {
      // 13 skips "/XObject << /". One form is taken, the first named: "/Fm0 7 0 R" maps Fm0 to
      // object 7.
      std::size_t k = x + 13;
      std::string name;
      while (std::isalnum(static_cast<unsigned char>(dictionary[k]))) name += dictionary[k++];
      forms[name] = static_cast<int>(numberIn(dictionary, k));
    }
    run(stream(reference(dictionary, "/Contents")), State{}, forms, page);
    return page;
  }

  // The content of a stream, operator by operator.
  void run(const std::string& content, State state, const std::map<std::string, int>& forms, PdfPage& page) {
    // `state` is a copy and this stack belongs to one run, so a form can neither change the state
    // of the page that draws it nor pop what that page saved.
    std::vector<State> saved;
    std::vector<double> operands;
    std::string name, text;
    double fontSize = 0;
    bool inText = false;
    State textMatrix;
    std::vector<PdfSegment> path;
    double cx = 0, cy = 0;
    auto place = [&](double x, double y, double& px, double& py) {
      px = state.a * x + state.c * y + state.e;
      py = state.b * x + state.d * y + state.f;
    };
    auto lineTo = [&](double x, double y) {
      PdfSegment s{};
      place(cx, cy, s.x1, s.y1);
      place(x, y, s.x2, s.y2);
      path.push_back(s);
      cx = x, cy = y;
    };
    // Colour and width are those in force at the stroke, positions those of the matrix when the
    // path was built. Width 0.5 under a doubling matrix is recorded as 1.
    auto stroke = [&] {
      for (PdfSegment& s : path) {
        s.rgb = state.rgb;
        s.width = state.width * state.scale();
        page.segments.push_back(s);
      }
      path.clear();
    };
    // Names, strings and brackets are not counted as operands, which is why Tf, written with a
    // font name and a size, needs just 1.
    auto need = [&](std::size_t n, const std::string& op) {
      if (operands.size() != n) fail("operator " + op + " with " + std::to_string(operands.size()) + " operands");
    };
    std::size_t k = 0;
    while (true) {
      skipBlanksIn(content, k);
      if (k >= content.size()) break;
      const char c = content[k];
      if (c == '(') {
        text.clear();
        for (++k; content[k] != ')'; ++k) {
          if (content[k] != '\\') {
            text += content[k];
          } else if (std::isdigit(static_cast<unsigned char>(content[k + 1]))) {
            // Three octal digits make a byte: \344 is 3*64 + 4*8 + 4 = 228. Any other escape is
            // taken as the character after the backslash.
            text += static_cast<char>((content[k + 1] - '0') * 64 + (content[k + 2] - '0') * 8 + (content[k + 3] - '0'));
            k += 3;
          } else {
            text += content[++k];
          }
        }
        ++k;
        continue;
      }
      if (c == '[' || c == ']') {  // a dash array: not read
        ++k;
        continue;
      }
      if (c == '/') {
        name.clear();
        for (++k; k < content.size() && std::isalnum(static_cast<unsigned char>(content[k])); ++k) name += content[k];
        continue;
      }
      if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
        char* end;
        operands.push_back(std::strtod(content.c_str() + k, &end));
        k = static_cast<std::size_t>(end - content.c_str());
        continue;
      }
      std::string op;
      while (k < content.size() && std::isalpha(static_cast<unsigned char>(content[k]))) op += content[k++];
      // No branch above has moved k, so without this the loop would stand still at such a
      // character.
      if (op.empty()) fail(std::string("unexpected character ") + c);
      if (op == "q") {
        saved.push_back(state);
      } else if (op == "Q") {
        if (saved.empty()) fail("Q without q");
        state = saved.back();
        saved.pop_back();
      } else if (op == "cm") {
        need(6, op);
        const State m{operands[0], operands[1], operands[2], operands[3], operands[4], operands[5]};
        // The new matrix is applied before the old one, which is read from a copy because the
        // members are overwritten in turn. Under a doubling, "1 0 0 1 10 5 cm" gives e 20 and f
        // 10, so point (1, 1) lands at (22, 12).
        const State s = state;
        state.a = m.a * s.a + m.b * s.c;
        state.b = m.a * s.b + m.b * s.d;
        state.c = m.c * s.a + m.d * s.c;
        state.d = m.c * s.b + m.d * s.d;
        state.e = m.e * s.a + m.f * s.c + s.e;
        state.f = m.e * s.b + m.f * s.d + s.f;
      } else if (op == "m") {
        need(2, op);
        cx = operands[0], cy = operands[1];
      } else if (op == "l") {
        need(2, op);
        lineTo(operands[0], operands[1]);
      } else if (op == "re") {
        need(4, op);
        const double x = operands[0], y = operands[1], w = operands[2], h = operands[3];
        cx = x, cy = y;
        lineTo(x + w, y);
        lineTo(x + w, y + h);
        lineTo(x, y + h);
        lineTo(x, y);
      } else if (op == "S" || op == "B") {
        stroke();
      } else if (op == "n" || op == "W") {
        // A path ended by n or used for clipping leaves no segment; the clip itself is not
        // applied, so lines are recorded at full length.
        path.clear();
      } else if (op == "RG") {
        need(3, op);
        // Components run from 0 to 1: "1 0.5 0 RG" gives 255, 128 and 0, packed as 0xFF8000.
        auto part = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        state.rgb = part(operands[0]) << 16 | part(operands[1]) << 8 | part(operands[2]);
      } else if (op == "w") {
        need(1, op);
        state.width = operands[0];
      } else if (op == "g" || op == "J" || op == "j" || op == "d") {
        // fill colour, caps, joins and dashes: not read
      } else if (op == "Do") {
        const auto form = forms.find(name);
        if (form == forms.end()) fail("Do of an unknown form /" + name);
        // The form starts from the current matrix, colour and width; a /Matrix in its own
        // dictionary is not read.
        run(stream(form->second), state, forms, page);
      } else if (op == "BT") {
        inText = true;
      } else if (op == "ET") {
        inText = false;
      } else if (op == "Tf") {
        need(1, op);
        fontSize = operands[0];
      } else if (op == "Tm") {
        need(6, op);
        textMatrix = {operands[0], operands[1], operands[2], operands[3], operands[4], operands[5]};
      } else if (op == "Tj") {
        if (!inText) fail("Tj outside BT");
        PdfText t{};
        // The string starts at the text matrix's translation. Size 12 under a text scale of 1 and
        // a page scale of 0.5 is recorded as 6. Tj does not move the matrix, so a string at a new
        // place needs its own Tm.
        place(textMatrix.e, textMatrix.f, t.x, t.y);
        t.size = fontSize * textMatrix.scale() * state.scale();
        t.turned = textMatrix.b > 0;
        t.text = text;
        page.texts.push_back(t);
      } else {
        fail("unknown operator " + op);
      }
      // Also drops what unread operators gathered, such as the numbers of a dash array, which
      // would upset the next need().
      operands.clear();
    }
    // Checked for each stream alone, so q and Q have to balance within a form too.
    if (!saved.empty()) fail("q without Q");
  }

  std::string bytes_;
  std::map<int, std::size_t> offsets_;  // where each object's body begins
  std::vector<PdfPage> pages_;
};

}  // namespace travex::testing
