/*
 * Turns the bytes of a sheet into beam, drawing and solver records, and a beam with its drawing
 * options back into a sheet. A Reader finds the table, takes the header rows above it, then the
 * table's columns, then the decimal mark; parsing any number needs the last of these, and finding
 * a cell needs the columns. Values go into copies of the records, which replace the caller's once
 * the last check has passed, so a refusal thrown at any depth changes nothing. Writing takes its
 * labels from the same name lists that reading matches against.
 */
#include "spreadsheet/beam_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "model/acceptance.h"
#include "model/number_text.h"
#include "platform/cp437.h"
#include "spreadsheet/csv.h"
#include "spreadsheet/sheet_cells.h"

namespace travex::spreadsheet {

namespace {

// What a header row sets.
enum class Key {
  drawingName, momentScale, lengthScale, shearWanted, shearScale, axisDistance, hatching, spare,
  leftEnd, rightEnd, permanentFactor, variableFactor,
};

// A new alias must be written the way normalizedName leaves a cell, lower case and without spaces,
// or it will not match. The shown name is not compared itself: its normalized form has to stand in
// accepted too.
struct KeyName {
  Key key;
  const char* shown;                  // as written, and in refusals
  std::vector<const char*> accepted;  // normalized
};

// Built once, on first use, so pointers and references to its entries stay good for the whole run.
// An alias may spell out a symbol: a row headed γQ is matched through "gammaq".
const std::vector<KeyName>& keyNames() {
  static const std::vector<KeyName> names{
      {Key::drawingName, "Nome del disegno", {"nomedeldisegno", "nomedisegno", "disegno", "nomefile", "nomedelfile",
                                              "nomefiledxf", "nomefiledxb", "nome"}},
      {Key::momentScale, "Scala Momento", {"scalamomento", "scalamomenti", "scaladeimomenti", "scaladelmomento"}},
      {Key::lengthScale, "Scala Lunghezze", {"scalalunghezze", "scaladellelunghezze", "scalalunghezza"}},
      {Key::shearWanted, "Diagramma del Taglio", {"diagrammadeltaglio", "diagrammataglio", "taglio",
                                                  "vuoidisegnareildiagrammadeltaglio"}},
      {Key::shearScale, "Scala Taglio", {"scalataglio", "scalatagli", "scaladeltaglio", "scaladeitagli"}},
      {Key::axisDistance, "Distanza degli Assi", {"distanzadegliassi", "distanzaassi", "distanzainscaladegliassi",
                                                  "distanzainscaladegliassideiduediagrammi"}},
      {Key::hatching, "Tratteggio", {"tratteggio", "diagrammitratteggiati", "vuoiidiagrammitratteggiati"}},
      {Key::spare, "Riserva del file dati", {"riservadelfiledati", "riserva"}},
      {Key::leftEnd, "Estremo sinistro", {"estremosinistro", "estremosx", "estremosinistra"}},
      {Key::rightEnd, "Estremo destro", {"estremodestro", "estremodx", "estremodestra"}},
      {Key::permanentFactor, "Coefficiente permanenti", {"coefficientepermanenti", "coefficientedeipermanenti",
                                                         "coefficientepermanente", "gammag"}},
      {Key::variableFactor, "Coefficiente variabili", {"coefficientevariabili", "coefficientedeivariabili",
                                                       "coefficientevariabile", "gammaq"}},
  };
  return names;
}

// The entry of a list of names (keys or columns) that accepts a name.
template <typename Names>
const typename Names::value_type* named(const Names& names, const std::string& normalized) {
  // The first entry that accepts the name wins, so an alias put under two entries would reach the
  // earlier one.
  for (const auto& entry : names)
    for (const char* accepted : entry.accepted)
      if (normalized == accepted) return &entry;
  // Callers turn this null into their own refusal, or take it to mean that the cell is no heading.
  return nullptr;
}

const KeyName* keyNamed(const std::string& normalized) { return named(keyNames(), normalized); }

const KeyName& keyName(Key key) {
  for (const KeyName& k : keyNames())
    if (k.key == key) return k;
  // Reached for a Key with no entry in keyNames(): it would be shown under the first name of the
  // list, so a new Key needs its entry there.
  return keyNames().front();
}

// Tells decideDecimal which header cells may decide the decimal mark. A comma in a drawing's name
// or in an answer says nothing about how numbers are written.
bool isNumberKey(Key key) {
  return key == Key::momentScale || key == Key::lengthScale || key == Key::shearScale || key == Key::axisDistance ||
         key == Key::spare || key == Key::permanentFactor || key == Key::variableFactor;
}

// The columns of the two tables.
enum class Column { condition, span, length, q, ms, md, permanent, variable, stiffness, note };

struct ColumnName {
  Column column;
  const char* shown;
  std::vector<const char*> accepted;
};

// A heading such as "L (m)" is matched as "l", since the unit in brackets is dropped before the
// comparison.
const std::vector<ColumnName>& columnNames() {
  static const std::vector<ColumnName> names{
      {Column::condition, "Condizione", {"condizione", "condizionedicarico", "cond", "cc"}},
      {Column::span, "Campata", {"campata", "camp"}},
      {Column::length, "L", {"l", "luce", "lunghezza"}},
      {Column::q, "Q", {"q", "carico"}},
      {Column::ms, "MS", {"ms"}},
      {Column::md, "MD", {"md"}},
      {Column::permanent, "G", {"g", "permanente", "permanenti", "caricopermanente"}},
      {Column::variable, "P", {"p", "variabile", "variabili", "caricovariabile"}},
      {Column::stiffness, "EJ", {"ej", "rigidezza", "rigidezzarelativa"}},
      {Column::note, "Note", {"note", "nota", "commento", "commenti"}},
  };
  return names;
}

const ColumnName* columnNamed(const std::string& normalized) { return named(columnNames(), normalized); }

const char* shownColumn(Column column) {
  for (const ColumnName& c : columnNames())
    if (c.column == column) return c.shown;
  return "";
}

// The list serves twice in readTableHead: as the columns the table must have and, together with
// the notes, as the ones it may have.
constexpr std::array<Column, 6> conditionColumns{Column::condition, Column::span, Column::length,
                                                 Column::q,         Column::ms,   Column::md};
// EJ stands here so that the table may hold it; the check for missing columns passes over it.
constexpr std::array<Column, 5> spanColumns{Column::span, Column::length, Column::permanent, Column::variable,
                                            Column::stiffness};

// A refusal found while reading: thrown inside the reader, caught at its door.
struct Refused {
  std::string message;
};

// Takes a CsvRow's own number, which is what the user sees, and not an index into the rows.
std::string rowText(int row) { return "riga " + std::to_string(row); }

class Reader {
 public:
  // Made for a single read(): header_ and columns_ start empty and are not cleared, so a second
  // pass would refuse the first header key as already given.
  Reader(const CsvSheet& csv, Beam& beam, DrawingOptions& options, SolverInput& solver)
      : csv_(csv), beam_(beam), options_(options), solver_(solver) {}

  SheetReading read() {
    SheetReading reading;
    try {
      readInto(reading);
    } catch (const Refused& refused) {
      // Drops what was filled in before the refusal, such as nameCell or hatchingGiven, so that
      // the message comes back alone.
      reading = {};
      reading.refusal = refused.message;
    }
    return reading;
  }

 private:
  // Both pointers lead into the rows of csv_, so the sheet has to outlive the Reader and keep its
  // rows unchanged.
  struct HeaderValue {
    const CsvRow* row;
    const std::string* cell;  // column B, or nullptr when the row has none
  };
  // The index counts from 0 in the row's cells; columnName turns it into the letter a refusal
  // shows, 6 becoming G.
  struct TableColumn {
    Column column;
    std::size_t index;
  };

  // Being noreturn, it lets findTable end on a refusal without a return value, and lets code after
  // a failed check rely on the check.
  [[noreturn]] static void refuse(std::string message) { throw Refused{std::move(message)}; }

  std::string headerCell(const HeaderValue& v, Key key) const {
    return rowText(v.row->number) + ", colonna B (" + keyName(key).shown + ")";
  }
  // A cell's text as a refusal names it.
  static std::string shownCell(const std::string& cell) {
    const std::string_view text = trimmed(cell);
    return text.empty() ? "(vuota)" : std::string(text);
  }
  static std::string shownCell(const HeaderValue& v) { return v.cell != nullptr ? shownCell(*v.cell) : "(vuota)"; }
  static std::string tableCell(const CsvRow& row, Column column) {
    return rowText(row.number) + ", colonna " + shownColumn(column);
  }

  // The order matters: decideDecimal needs the columns to tell notes from numbers, and everything
  // that calls number() needs the decimal mark.
  void readInto(SheetReading& reading) {
    std::size_t tableAt = findTable();
    readHeader(tableAt);
    readTableHead(csv_.rows[tableAt]);
    decideDecimal(tableAt);

    // Working copies, held on the heap except for the options. They start from the caller's
    // values, so whatever the sheet does not set is carried over.
    auto beam = std::make_unique<Beam>(beam_);
    DrawingOptions options = options_;
    auto solver = std::make_unique<SolverInput>(solver_);
    setHeaderValues(options, reading);
    setSolverValues(*solver, reading);
    if (table_ == SheetTable::conditions) {
      readConditions(tableAt, *beam);
    } else {
      readSpans(tableAt, *beam, *solver, reading);
    }
    // Done after the table, so a sheet with both a bad table cell and a missing scale is refused
    // for the cell.
    checkOptions(options);
    reading.table = table_;
    // No refusal can be thrown from here on, so the three records change together or not at all.
    beam_ = std::move(*beam);
    options_ = std::move(options);
    solver_ = std::move(*solver);
  }

  // The table's head: the first row with a Campata column.
  std::size_t findTable() const {
    // Looks through all the cells of a row, because the columns may come in any order. The result
    // is an index into csv_.rows; the rows before it are the header and the rows after it the
    // data.
    for (std::size_t r = 0; r < csv_.rows.size(); ++r) {
      for (const std::string& cell : csv_.rows[r].cells) {
        const ColumnName* c = columnNamed(normalizedName(cell));
        if (c != nullptr && c->column == Column::span) return r;
      }
    }
    refuse("manca la tabella: una riga di intestazione con Condizione; Campata; L; Q; MS; MD "
           "(le condizioni di carico) o Campata; L; G; P; EJ (le campate)");
  }

  // Each row above the table must begin with a known key, so a title or a remark in column A is
  // refused rather than skipped.
  void readHeader(std::size_t tableAt) {
    for (std::size_t r = 0; r < tableAt; ++r) {
      const CsvRow& row = csv_.rows[r];
      const std::string keyText = row.cells[0];
      const KeyName* key = keyNamed(normalizedName(keyText));
      if (key == nullptr) {
        refuse(rowText(row.number) + ", colonna A: voce sconosciuta «" + keyText +
               "» (ammesse: Nome del disegno, Scala Momento, Scala Lunghezze, Diagramma del Taglio, Scala Taglio, "
               "Distanza degli Assi, Tratteggio, Estremo sinistro, Estremo destro, Coefficiente permanenti, "
               "Coefficiente variabili)");
      }
      // Duplicates are found by Key and not by spelling: "Scala momento" in row 4 after "Scala
      // Momento" in row 1 is refused.
      if (const auto earlier = header_.find(key->key); earlier != header_.end()) {
        refuse(rowText(row.number) + ", colonna A: «" + key->shown + "» già data alla riga " +
               std::to_string(earlier->second.row->number));
      }
      // Cells after column B are not looked at, which is where beamSheetBytes puts its remarks on
      // units. A row with a key alone is still recorded, with no cell, so that later refusals can
      // name its row.
      header_[key->key] = HeaderValue{&row, row.cells.size() > 1 ? &row.cells[1] : nullptr};
    }
  }

  void readTableHead(const CsvRow& head) {
    for (std::size_t i = 0; i < head.cells.size(); ++i) {
      const std::string& cell = head.cells[i];
      // A column without a heading is allowed but not recorded, and refuseCellsBeyond then refuses
      // any text standing under it.
      if (trimmed(cell).empty()) continue;
      const ColumnName* c = columnNamed(normalizedName(cell));
      if (c == nullptr) {
        refuse(rowText(head.number) + ", colonna " + columnName(i) + ": colonna sconosciuta «" + cell + "»");
      }
      // Notes may have several columns because their cells are never read; for another column a
      // second one would leave it unclear which to take.
      for (const TableColumn& t : columns_) {
        if (t.column == c->column && c->column != Column::note) {
          refuse(rowText(head.number) + ", colonna " + columnName(i) + ": la colonna " + c->shown +
                 " è già la colonna " + columnName(t.index));
        }
      }
      columns_.push_back({c->column, i});
    }
    // A Condizione column alone decides the kind of table. Without it the sheet is held to the
    // spans columns, so a missing Condizione shows up as missing G or P.
    table_ = has(Column::condition) ? SheetTable::conditions : SheetTable::spans;
    // Generic because the two lists are arrays of different sizes, hence of different types.
    const auto wanted = [&](auto& list) {
      for (Column column : list) {
        if (column == Column::stiffness) continue;  // 1 on every span when not given
        if (!has(column)) refuse(rowText(head.number) + ": manca la colonna " + shownColumn(column));
      }
    };
    if (table_ == SheetTable::conditions) {
      wanted(conditionColumns);
    } else {
      wanted(spanColumns);
    }
    // Catches a column that is known but belongs to the other table: Q in a spans table gets this
    // message, while a name like MSS was refused above as unknown.
    for (const TableColumn& t : columns_) {
      const bool belongs = t.column == Column::note ||
                           (table_ == SheetTable::conditions
                                ? std::find(conditionColumns.begin(), conditionColumns.end(), t.column) !=
                                      conditionColumns.end()
                                : std::find(spanColumns.begin(), spanColumns.end(), t.column) != spanColumns.end());
      if (!belongs) {
        refuse(rowText(head.number) + ", colonna " + columnName(t.index) + ": la colonna " + shownColumn(t.column) +
               (table_ == SheetTable::conditions ? " non va nella tabella delle condizioni di carico"
                                                 : " non va nella tabella delle campate"));
      }
    }
  }

  // Before readTableHead has run this is false for every column.
  bool has(Column column) const {
    for (const TableColumn& t : columns_)
      if (t.column == column) return true;
    return false;
  }

  // The text of a row's cell in a column; "" where the row has none.
  const std::string& cellOf(const CsvRow& row, Column column) const {
    // Static because a reference is returned. A row may be shorter than the heading, and its
    // absent cells then read like empty ones.
    static const std::string none;
    for (const TableColumn& t : columns_)
      if (t.column == column) return t.index < row.cells.size() ? row.cells[t.index] : none;
    return none;
  }

  // A decimal comma where any number cell of a sheet not separated by
  // commas holds a comma; a point then only groups thousands.
  void decideDecimal(std::size_t tableAt) {
    // One comma settles the whole sheet. With -250,5 in one row, 4.5 in another is refused as no
    // number, while 1.000 is read as 1000.
    decimal_ = Decimal::point;
    // Here the comma parts the cells, so one left inside a quoted cell does not make it a decimal
    // comma.
    if (csv_.separator == ',') return;
    const auto hasComma = [](const std::string& cell) { return cell.find(',') != std::string::npos; };
    for (const auto& [key, v] : header_)
      if (isNumberKey(key) && v.cell != nullptr && hasComma(*v.cell)) decimal_ = Decimal::comma;
    // The Condizione and Campata cells count too: 1,5 as a condition is then read as a number and
    // refused for not being whole, which tells the user more than "not a number".
    for (std::size_t r = tableAt + 1; r < csv_.rows.size(); ++r)
      for (const TableColumn& t : columns_)
        if (t.column != Column::note && t.index < csv_.rows[r].cells.size() && hasComma(csv_.rows[r].cells[t.index]))
          decimal_ = Decimal::comma;
  }

  // Parses a cell under the sheet's decimal mark and refuses what cannot be recorded. An empty
  // cell passes, as 0 with an empty text, so callers that need a typed value must test for that
  // themselves.
  NumberCell number(const std::string& cell, const std::string& where) const {
    const std::optional<NumberCell> n = sheetNumber(cell, decimal_);
    if (!n) refuse(where + ": " + std::string(ruleText::notANumber) + " (" + std::string(trimmed(cell)) + ")");
    // The limit is on the text that will be recorded, not on the cell, which may also hold spaces
    // or grouping points.
    if (n->text.size() > maxNumberCellText) {
      refuse(where + ": numero di più di " + std::to_string(maxNumberCellText) + " caratteri");
    }
    // A cell can be well formed and still too large: 1e39 gets past the parsing and is refused
    // here.
    if (!recordedNumberAccepted(n->value)) refuse(refusalText(where, shownCell(cell), ruleText::outOfRange));
    return *n;
  }

  int wholeNumber(const std::string& cell, const std::string& where, int limit) const {
    const NumberCell n = number(cell, where);
    // Emptiness is tested on the cell itself, since number() turns an empty cell into 0 and the
    // two could not be told apart afterwards.
    if (trimmed(cell).empty() || !countAccepted(n.value, limit)) {
      // The wording is picked by the limit, which works while maxSpans and maxConditions differ; a
      // caller with a third limit would get the text about conditions.
      refuse(refusalText(where, shownCell(cell), limit == maxSpans ? ruleText::spanCount : ruleText::conditionCount));
    }
    // What comes back is used to index the span and condition tables, so the check above is also
    // what keeps those accesses in range.
    return static_cast<int>(n.value);
  }

  std::string text(const HeaderValue& v, Key key) const {
    return cp437Text(v.cell != nullptr ? std::string(trimmed(*v.cell)) : std::string(), headerCell(v, key));
  }

  // A character without a code page 437 equivalent stops the reading instead of being replaced, so
  // the recorded text is the one the user wrote.
  static std::string cp437Text(const std::string& utf8, const std::string& where) {
    std::string cp437;
    if (!utf8ToCp437Checked(utf8, cp437)) {
      refuse(where + ": il carattere «" + firstWithoutCp437(utf8) +
             "» non è tra quelli dei testi del programma (code page 437)");
    }
    return cp437;
  }

  void setHeaderValues(DrawingOptions& options, SheetReading& reading) const {
    // A key or cell that is missing sets the value to 0 and empties the text, wiping what the copy
    // brought from the caller. The sheet replaces these settings and is not merged with them;
    // checkOptions decides later whether 0 will do.
    const auto numberOf = [&](Key key, float& value, std::string& text) {
      const auto v = header_.find(key);
      if (v == header_.end() || v->second.cell == nullptr) {
        value = 0;
        text.clear();
        return;
      }
      const NumberCell n = number(*v->second.cell, headerCell(v->second, key));
      value = n.value;
      text = n.text;
    };
    numberOf(Key::momentScale, options.momentScale, options.momentScaleText);
    numberOf(Key::lengthScale, options.lengthScale, options.lengthScaleText);
    numberOf(Key::shearScale, options.shearScale, options.shearScaleText);
    numberOf(Key::axisDistance, options.axisDistance, options.axisDistanceText);
    // The text of the spare value is thrown away; beamSheetBytes writes that value from the number
    // alone.
    std::string unused;
    numberOf(Key::spare, options.spare, unused);

    options.drawingName.clear();
    if (const auto v = header_.find(Key::drawingName); v != header_.end()) {
      options.drawingName = text(v->second, Key::drawingName);
      // Set whenever the row exists, even with nothing in column B, so that a later refusal of an
      // empty name can still point at the cell.
      reading.nameCell = headerCell(v->second, Key::drawingName);
    }
    // Without the row the diagram is wanted, and checkOptions then asks for its scale as well.
    options.shearWanted = "S";
    if (const auto v = header_.find(Key::shearWanted); v != header_.end()) {
      options.shearWanted = text(v->second, Key::shearWanted);
      toCapitals(options.shearWanted);  // as the screen takes the answer
    }
    // Unlike the settings above, a missing row leaves the caller's hatching in place, and
    // hatchingGiven tells the two cases apart. The answer is checked at once, so what is stored is
    // a yes or a no.
    if (const auto v = header_.find(Key::hatching); v != header_.end()) {
      std::string answer = text(v->second, Key::hatching);
      toCapitals(answer);
      if (!isYesOrNo(answer)) {
        refuse(refusalText(headerCell(v->second, Key::hatching), shownCell(v->second), ruleText::answer));
      }
      options.hatched = answer;
      reading.hatchingGiven = true;
    }
  }

  // The drawing settings as the drawing options screen takes them.
  void checkOptions(const DrawingOptions& options) const {
    // A failed check reads differently by cause: with no row for the key the entry is reported
    // missing, with whenMissing added; otherwise the cell and its text are named with the rule.
    const auto check = [&](Key key, bool accepted, std::string_view rule, const char* whenMissing = "") {
      if (accepted) return;
      const auto v = header_.find(key);
      if (v == header_.end()) refuse("manca la voce «" + std::string(keyName(key).shown) + "»" + whenMissing);
      refuse(refusalText(headerCell(v->second, key), shownCell(v->second), rule));
    };
    check(Key::momentScale, scaleAccepted(options.momentScale), ruleText::scale);
    check(Key::lengthScale, scaleAccepted(options.lengthScale), ruleText::scale);
    check(Key::shearWanted, isYesOrNo(options.shearWanted), ruleText::answer);
    // Comes after the answer because it depends on it: with N the scale may be left out, and with
    // an answer such as "forse" the refusal is about the answer and not the scale.
    check(Key::shearScale, shearScaleAccepted(options.shearScale, options.shearWanted), ruleText::shearScale,
          " (col diagramma del taglio)");
  }

  // The ends and factors the header gives the solver.
  void setSolverValues(SolverInput& solver, SheetReading& reading) const {
    // Without its row an end keeps the caller's value and is not marked as given. A row with an
    // empty cell is refused, as an empty text is none of the three letters.
    const auto endOf = [&](Key key, std::string& end, bool& given) {
      const auto v = header_.find(key);
      if (v == header_.end()) return;
      std::string letter = text(v->second, key);
      toCapitals(letter);
      if (letter != beamEnd::pinned && letter != beamEnd::fixed && letter != beamEnd::cantilever) {
        refuse(refusalText(headerCell(v->second, key), shownCell(v->second),
                           "deve essere A (appoggio), I (incastro) o S (sbalzo)"));
      }
      end = letter;
      given = true;
    };
    endOf(Key::leftEnd, solver.leftEnd, reading.given.leftEnd);
    endOf(Key::rightEnd, solver.rightEnd, reading.given.rightEnd);
    const auto factor = [&](Key key, float& value, std::string& factorText, bool& given) {
      const auto v = header_.find(key);
      if (v == header_.end()) return;
      // A missing cell is passed as an empty text, which number() accepts as 0; the test for an
      // empty text below then refuses it, while a typed 0 is allowed.
      const NumberCell n = number(v->second.cell != nullptr ? *v->second.cell : std::string(), headerCell(v->second, key));
      // Written as a negation so that a value that is not a number fails too, since comparing it
      // with 0 gives false.
      if (!(n.value >= 0) || n.text.empty()) {
        refuse(refusalText(headerCell(v->second, key), shownCell(v->second), "deve essere un numero non negativo"));
      }
      value = n.value;
      factorText = n.text;
      given = true;
    };
    factor(Key::permanentFactor, solver.permanentFactor, solver.permanentFactorText, reading.given.permanentFactor);
    factor(Key::variableFactor, solver.variableFactor, solver.variableFactorText, reading.given.variableFactor);
  }

  // The spans table: one row per span, numbered from 1; G and P for the
  // arrangement of the loads, EJ over the first span's (1 when not given).
  void readSpans(std::size_t tableAt, Beam& beam, SolverInput& solver, SheetReading& reading) const {
    // Span number to the row that gives it. The rows may come in any order, so they are gathered
    // and checked for gaps before any value is read.
    std::map<int, const CsvRow*> given;
    int spans = 0;
    for (std::size_t r = tableAt + 1; r < csv_.rows.size(); ++r) {
      const CsvRow& row = csv_.rows[r];
      refuseCellsBeyond(row);
      const int i = wholeNumber(cellOf(row, Column::span), tableCell(row, Column::span), maxSpans);
      // When the span is already there, emplace leaves the earlier row in place and at points to
      // it, which gives the refusal its row number.
      const auto [at, fresh] = given.emplace(i, &row);
      if (!fresh) {
        refuse(rowText(row.number) + ": campata " + std::to_string(i) + " già data alla riga " +
               std::to_string(at->second->number));
      }
      spans = std::max(spans, i);
    }
    if (given.empty()) refuse(rowText(csv_.rows[tableAt].number) + ": la tabella non ha righe sotto l'intestazione");
    // Keys are unique and start from 1, so any gap shows up between 1 and the largest: rows for 1
    // and 3 lack span 2.
    for (int i = 1; i <= spans; ++i) {
      if (!given.contains(i)) {
        refuse("manca la campata " + std::to_string(i) + " (la tabella arriva alla campata " + std::to_string(spans) +
               ")");
      }
    }
    beam.spanCount = static_cast<float>(spans);
    beam.spanCountText = std::to_string(spans);
    // Goes by span number, not by row, so of several bad cells the one in the lowest span is
    // refused.
    for (int i = 1; i <= spans; ++i) {
      const CsvRow& row = *given.at(i);
      setLength(row, i, beam);
      const NumberCell g = number(cellOf(row, Column::permanent), tableCell(row, Column::permanent));
      solver.permanent[i] = g.value;
      solver.permanentText[i] = g.text;
      const NumberCell p = number(cellOf(row, Column::variable), tableCell(row, Column::variable));
      solver.variable[i] = p.value;
      solver.variableText[i] = p.text;
      const std::string& stiffnessCell = cellOf(row, Column::stiffness);
      // Covers both a table without an EJ column and an empty cell in it. A typed 0 is not taken
      // as left out and is refused below.
      if (trimmed(stiffnessCell).empty()) {
        solver.stiffness[i] = 1;
        solver.stiffnessText[i] = "1";
      } else {
        const NumberCell ej = number(stiffnessCell, tableCell(row, Column::stiffness));
        if (!(ej.value > 0)) {
          refuse(refusalText(tableCell(row, Column::stiffness) + " (campata " + std::to_string(i) + ")",
                             shownCell(stiffnessCell), "deve essere maggiore di 0"));
        }
        solver.stiffness[i] = ej.value;
        solver.stiffnessText[i] = ej.text;
      }
    }
    // Stiffness counts as given even when no EJ was written, because the 1 of each span was set
    // here.
    reading.given.stiffness = reading.given.permanent = reading.given.variable = true;
  }

  void readConditions(std::size_t tableAt, Beam& beam) const {
    // (condition, span) -> the row that gives it.
    std::map<std::pair<int, int>, const CsvRow*> given;
    int conditions = 0, spans = 0;
    for (std::size_t r = tableAt + 1; r < csv_.rows.size(); ++r) {
      const CsvRow& row = csv_.rows[r];
      refuseCellsBeyond(row);
      const int k = wholeNumber(cellOf(row, Column::condition), tableCell(row, Column::condition), maxConditions);
      const int i = wholeNumber(cellOf(row, Column::span), tableCell(row, Column::span), maxSpans);
      const auto [at, fresh] = given.emplace(std::pair{k, i}, &row);
      if (!fresh) {
        refuse(rowText(row.number) + ": condizione " + std::to_string(k) + ", campata " + std::to_string(i) +
               " già data alla riga " + std::to_string(at->second->number));
      }
      // The span count is the largest over all conditions, so one condition reaching span 4
      // obliges the others to give spans 1 to 4.
      conditions = std::max(conditions, k);
      spans = std::max(spans, i);
    }
    if (given.empty()) refuse(rowText(csv_.rows[tableAt].number) + ": la tabella non ha righe sotto l'intestazione");
    // A condition with no rows at all is told apart from one lacking a span: rows for conditions 1
    // and 3 report condition 2 as missing, instead of its span 1.
    for (int k = 1; k <= conditions; ++k) {
      bool any = false;
      for (int i = 1; i <= spans; ++i) any = any || given.contains({k, i});
      if (!any) refuse("manca la condizione " + std::to_string(k) + " (la tabella arriva alla condizione " +
                       std::to_string(conditions) + ")");
      for (int i = 1; i <= spans; ++i) {
        if (!given.contains({k, i})) {
          refuse("condizione " + std::to_string(k) + ": manca la campata " + std::to_string(i));
        }
      }
    }
    beam.spanCount = static_cast<float>(spans);
    beam.spanCountText = std::to_string(spans);
    beam.conditionCount = static_cast<float>(conditions);
    beam.conditionCountText = std::to_string(conditions);
    // Condition 1 must be finished first: it sets the span lengths that the later conditions are
    // compared with.
    for (int k = 1; k <= conditions; ++k) {
      for (int i = 1; i <= spans; ++i) {
        const CsvRow& row = *given.at({k, i});
        const std::string& lengthCell = cellOf(row, Column::length);
        // The length is required in this condition's rows, since setLength refuses an empty cell;
        // in the others it may be left out.
        if (k == 1) {
          setLength(row, i, beam);
        } else if (!trimmed(lengthCell).empty()) {
          // Every condition's row may repeat the length; it must be the same.
          const NumberCell l = number(lengthCell, tableCell(row, Column::length));
          // An exact comparison is enough, as both sides are singles read the same way: 5 and 5,0
          // agree, 6 and 6,5 do not.
          if (l.value != beam.spanLength[i]) {
            refuse(tableCell(row, Column::length) + ": campata " + std::to_string(i) +
                   ": luce diversa da quella della condizione 1");
          }
        }
        // The tables are indexed by span and then condition, both from 1, the reverse of the pair
        // used as key above.
        const auto set = [&](Column column, LoadTable<float>& values, LoadTable<std::string>& texts) {
          const NumberCell n = number(cellOf(row, column), tableCell(row, column));
          values[i][k] = n.value;
          texts[i][k] = n.text;
        };
        set(Column::q, beam.q, beam.qText);
        set(Column::ms, beam.ms, beam.msText);
        set(Column::md, beam.md, beam.mdText);
      }
    }
  }

  // The length of span i from its row, as the span lengths screen takes it.
  void setLength(const CsvRow& row, int i, Beam& beam) const {
    const std::string& lengthCell = cellOf(row, Column::length);
    const NumberCell l = number(lengthCell, tableCell(row, Column::length));
    // An empty cell arrives here as 0 and is refused as one that is not greater than 0.
    if (!spanLengthAccepted(l.value)) {
      refuse(refusalText(tableCell(row, Column::length) + " (campata " + std::to_string(i) + ")",
                         shownCell(lengthCell), ruleText::spanLength));
    }
    beam.spanLength[i] = l.value;
    beam.spanLengthText[i] = l.text;
  }

  void refuseCellsBeyond(const CsvRow& row) const {
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      // Blank cells past the table pass, so trailing separators do no harm. Text there is refused
      // because it would otherwise be lost without a word, as with a 9 in column H beside a table
      // ending at F.
      if (trimmed(row.cells[i]).empty()) continue;
      bool inTable = false;
      for (const TableColumn& t : columns_) inTable = inTable || t.index == i;
      if (!inTable) refuse(rowText(row.number) + ", colonna " + columnName(i) + ": cella fuori dalla tabella");
    }
  }

  // The sheet and the three records are borrowed from readBeamSheet; the records are written at
  // the end of readInto and nowhere else.
  const CsvSheet& csv_;
  Beam& beam_;
  DrawingOptions& options_;
  SolverInput& solver_;
  // Filled by readHeader and then only looked up; a key that is absent means the sheet has no such
  // row.
  std::map<Key, HeaderValue> header_;
  std::vector<TableColumn> columns_;
  SheetTable table_ = SheetTable::conditions;
  Decimal decimal_ = Decimal::point;
};

// A number cell as written: the text with a decimal comma, where the text
// reads back as the value; else the shortest decimal of the value; empty
// for a value 0 never typed.
std::string numberCell(float value, const std::string& text) {
  if (text.empty() && value == 0) return {};
  // An infinite or undefined value has no decimal to write, so its text goes out as it stands,
  // converted from code page 437.
  if (!std::isfinite(value)) return platform::cp437ToUtf8(text);
  const std::optional<NumberCell> read = sheetNumber(text, Decimal::point);
  std::string cell;
  // The text is kept if reading gives back both the same text and the recorded value. So "-1234.5"
  // stays, "12x" with the value 12 becomes 12, and an empty text with the value 0.1 becomes 0,1.
  if (read && read->text == text && dataFileNumberText(read->value) == dataFileNumberText(value)) {
    cell = text;
  } else {
    cell = shortestText(value);
  }
  // With every point turned into a comma, the decimal mark found on reading fits: either some cell
  // has a comma, or no such cell has a fraction.
  for (char& c : cell)
    if (c == '.') c = ',';
  return cell;
}

}  // namespace

SheetReading readBeamSheet(std::string_view bytes, Beam& beam, DrawingOptions& options, SolverInput& solver) {
  const CsvSheet csv = parseCsv(bytes);
  // A sheet that cannot be split into cells is refused with the parser's own message, before a
  // Reader exists or a record is copied.
  if (!csv.refusal.empty()) {
    SheetReading refused;
    refused.refusal = csv.refusal;
    return refused;
  }
  return Reader(csv, beam, options, solver).read();
}

// No SolverInput is passed, so the ends and factors get no rows; a sheet read and written again
// does not keep them.
std::string beamSheetBytes(const Beam& beam, const DrawingOptions& options) {
  std::string out(utf8Bom);
  const auto text = [](const std::string& cp437) { return platform::cp437ToUtf8(cp437); };
  // Empty cells at the end of a row are dropped, which cellOf makes up for on reading. Empty cells
  // in the middle stay, as they hold the place of the ones after them.
  const auto row = [&out](std::vector<std::string> cells) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    appendCsvRow(out, cells);
  };
  row({keyName(Key::drawingName).shown, text(options.drawingName)});
  row({keyName(Key::momentScale).shown, numberCell(options.momentScale, options.momentScaleText), "[1 cm = Scala × kgm]"});
  row({keyName(Key::lengthScale).shown, numberCell(options.lengthScale, options.lengthScaleText), "[1 cm = Scala × cm]"});
  row({keyName(Key::shearWanted).shown, text(options.shearWanted), "[S/N]"});
  row({keyName(Key::shearScale).shown, numberCell(options.shearScale, options.shearScaleText), "[1 cm = Scala × kg]"});
  row({keyName(Key::axisDistance).shown, numberCell(options.axisDistance, options.axisDistanceText),
       "[cm, in scala]"});
  row({keyName(Key::hatching).shown, text(options.hatched), "[S/N]"});
  // Written only when it says something; a sheet without the row reads back as 0.
  if (options.spare != 0) row({keyName(Key::spare).shown, numberCell(options.spare, "")});
  row({});
  row({shownColumn(Column::condition), shownColumn(Column::span), "L (m)", "Q (kg/m)", "MS (kgm)", "MD (kgm)"});
  // A count outside its range writes no rows, which keeps the loops below within the tables.
  const int spans = countAccepted(beam.spanCount, maxSpans) ? static_cast<int>(beam.spanCount) : 0;
  const int conditions = countAccepted(beam.conditionCount, maxConditions) ? static_cast<int>(beam.conditionCount) : 0;
  for (int k = 1; k <= conditions; ++k) {
    for (int i = 1; i <= spans; ++i) {
      // The length is repeated for each condition from the same value and text, so the comparison
      // made on reading finds them equal.
      row({std::to_string(k), std::to_string(i), numberCell(beam.spanLength[i], beam.spanLengthText[i]),
           numberCell(beam.q[i][k], beam.qText[i][k]), numberCell(beam.ms[i][k], beam.msText[i][k]),
           numberCell(beam.md[i][k], beam.mdText[i][k])});
    }
  }
  return out;
}

std::string sheetNameOf(const std::string& dataFile) {
  std::string name = dataFile;
  // Cuts just this one ending, in any case; another is kept, so PONTE.dat would become
  // PONTE.dat.csv.
  if (endsWithIgnoringCase(name, ".cad")) name.resize(name.size() - 4);
  return name + ".csv";
}

bool isSheetName(std::string_view name) { return endsWithIgnoringCase(name, ".csv"); }

}  // namespace travex::spreadsheet
