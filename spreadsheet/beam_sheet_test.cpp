/*
 * Checks the reading and writing of sheets, for the most part by recording the resulting records
 * as a beam data file in memory and comparing bytes, which covers texts as well as values. One
 * hand-typed beam is the expected result for several dialects and also the state that refused
 * sheets must leave alone. Other tests look at single fields where the data file would not tell
 * enough, as with the solver's input, and the round trips go from data file to sheet and back.
 */
#include "spreadsheet/beam_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafile/beam_file.h"
#include "spreadsheet/csv.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_beams.h"
#include "tools/checksums/random_beams.h"

namespace travex::spreadsheet {
namespace {

using travex::testing::set;

// Two spans of 5 and 4.25 m, two load conditions, as typed on the screens.
std::unique_ptr<Records> typedBeam() {
  auto r = std::make_unique<Records>();
  Beam& b = r->beam;
  set(b.spanCount, b.spanCountText, "2");
  set(b.conditionCount, b.conditionCountText, "2");
  set(b.spanLength[1], b.spanLengthText[1], "5");
  set(b.spanLength[2], b.spanLengthText[2], "4.25");
  // Ordered by condition and then span, the reverse of the beam's own tables; the three texts are
  // Q, MS and MD. Condition 2 on span 1 is therefore 100.5, 0 and -0.5.
  const char* loads[2][2][3] = {{{"800", "0", "-1234.5"}, {"600", "-1234.5", "0"}},
                                {{"100.5", "0", "-0.5"}, {"1200", "-300", "7"}}};
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= 2; ++i) {
      set(b.q[i][k], b.qText[i][k], loads[k - 1][i - 1][0]);
      set(b.ms[i][k], b.msText[i][k], loads[k - 1][i - 1][1]);
      set(b.md[i][k], b.mdText[i][k], loads[k - 1][i - 1][2]);
    }
  }
  DrawingOptions& o = r->options;
  set(o.momentScale, o.momentScaleText, "1000");
  set(o.lengthScale, o.lengthScaleText, "50");
  o.drawingName = "DATI\\PONTE1";
  // With this answer a shear scale is required, which is why 2.5 is set below.
  o.shearWanted = "S";
  set(o.axisDistance, o.axisDistanceText, "10");
  set(o.shearScale, o.shearScaleText, "2.5");
  return r;
}

// The beam data file of the records, as the screens would record it.
std::string dataFileOf(const Records& r) {
  // The solver's input is not handed to the writer, so a difference in it would go unnoticed here;
  // the spans test looks at those fields directly.
  travex::testing::MemoryFileSystem files;
  writeBeamFile("X", r.beam, r.options, files, nullptr);
  // The writer adds the extension to the name it is given. If nothing was written, at() throws and
  // the test fails rather than comparing an empty text.
  return files.files.at("X.cad");
}

// The name becomes part of the test's name, so it must be made of letters and digits and differ
// from the others.
struct Sheet {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by the type of its argument and prints the short name in place of the
// whole sheet.
void PrintTo(const Sheet& s, std::ostream* out) { *out << s.name; }

class SheetsOfTheTypedBeam : public ::testing::TestWithParam<Sheet> {};

// Read, each dialect gives the beam as typed: the data file recorded from
// it is the one the screens record, byte for byte.
TEST_P(SheetsOfTheTypedBeam, ReadAsTheScreensTypedIt) {
  auto read = std::make_unique<Records>();
  const SheetReading reading = readBeamSheet(GetParam().bytes, read->beam, read->options, read->solver);
  // Stops the test here, as comparing files after a refusal would only add a confusing second
  // failure.
  ASSERT_EQ(reading.refusal, "");
  EXPECT_EQ(reading.table, SheetTable::conditions);
  EXPECT_EQ(dataFileOf(*read), dataFileOf(*typedBeam()));
}

// Beyond their separators, the sheets differ in what they leave out. The last two have no shear
// row and rely on S being assumed, and the English one gives the lengths for condition 1 only. In
// the quoted one, 1.000 means 1000 because 2,5 elsewhere makes the comma the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Dialects, SheetsOfTheTypedBeam,
    ::testing::Values(
        Sheet{"ItalianSemicolonDecimalCommaBom",
              "\xEF\xBB\xBFNome del disegno;DATI\\PONTE1\r\nScala Momento;1000\r\nScala Lunghezze;50\r\n"
              "Diagramma del Taglio;S\r\nScala Taglio;2,5\r\nDistanza degli Assi;10\r\n\r\n"
              "Condizione;Campata;L (m);Q (kg/m);MS (kgm);MD (kgm)\r\n"
              "1;1;5;800;0;-1234,5\r\n1;2;4,25;600;-1234,5;0\r\n2;1;5;100,5;0;-0,5\r\n2;2;4,25;1200;-300;7\r\n"},
        // English settings; columns in another order, named loosely; the
        // lengths given once; -.5 written as a program writes it.
        Sheet{"EnglishCommaDecimalPoint",
              "nome disegno,DATI\\PONTE1\nSCALA MOMENTI,1000\nscala lunghezze,50\ntaglio,s\nscala taglio,2.5\n"
              "distanza assi,10\n"
              "md,MS,Q,l,CAMPATA,Condizióne\n-1234.5,0,800,5,1,1\n0,-1234.5,600,4.25,2,1\n-0.5,0,100.5,,1,2\n"
              "7,-300,1200,,2,2\n"},
        // Quoted cells, as a spreadsheet writes text cells; rows in any order.
        Sheet{"QuotedCellsRowsInAnyOrder",
              "\"Nome del disegno\";\"DATI\\PONTE1\"\r\n\"Scala Momento\";\"1.000\"\r\n\"Scala Lunghezze\";50\r\n"
              "\"Scala Taglio\";\"2,5\"\r\n\"Distanza degli Assi\";10\r\n"
              "\"Condizione\";\"Campata\";\"L\";\"Q\";\"MS\";\"MD\";\"Note\"\r\n"
              "2;2;4,25;1200;-300;7;\"l'ultima\"\r\n1;2;4,25;600;\"-1.234,5\";0\r\n1;1;5;800;0;-1234,5\r\n"
              "2;1;5;100,5;0;-0,5\r\n"},
        Sheet{"TabsAndLineFeeds",
              "Nome del disegno\tDATI\\PONTE1\nScala Momento\t1000\nScala Lunghezze\t50\nScala Taglio\t2,5\n"
              "Distanza degli Assi\t10\n\nCondizione\tCampata\tL\tQ\tMS\tMD\n1\t1\t5\t800\t0\t-1234,5\n"
              "1\t2\t4,25\t600\t-1234,5\t0\n2\t1\t5\t100,5\t0\t-0,5\n2\t2\t4,25\t1200\t-300\t7\n"}),
    [](const ::testing::TestParamInfo<Sheet>& c) { return std::string(c.param.name); });

// The texts a spreadsheet writes for the same numbers are not always the
// typed ones ("-0,5" for "-.5", "1.000" for "1000"), but the values are;
// the sheets above are written so that the texts agree too. Here the texts
// differ and only the values must.
TEST(SheetNumbers, ExponentsAndGroupingGiveTheValue) {
  // The comma in 1,5E+03 settles the decimal mark for the whole sheet, which is what makes 1.234,5
  // readable as 1234.5. No shear scale is given, and none is needed with the answer N.
  auto read = std::make_unique<Records>();
  const SheetReading reading = readBeamSheet(
      "Nome del disegno;P\r\nScala Momento;1,5E+03\r\nScala Lunghezze;+50\r\nDiagramma del Taglio;N\r\n"
      "Condizione;Campata;L;Q;MS;MD\r\n1;1;1.234,5;-2,5e-1; 12 ;\r\n",
      read->beam, read->options, read->solver);
  ASSERT_EQ(reading.refusal, "");
  // The recorded text is rewritten without the exponent and, for +50, without the sign, since the
  // cell's own form is not one the screens would record.
  EXPECT_EQ(read->options.momentScaleText, "1500");
  EXPECT_EQ(read->options.lengthScaleText, "50");
  EXPECT_EQ(read->beam.spanLengthText[1], "1234.5");
  // -2,5e-1 is -2.5 divided by 10, written out in full.
  EXPECT_EQ(read->beam.qText[1][1], "-0.25");
  EXPECT_FLOAT_EQ(read->beam.q[1][1], -0.25f);
  EXPECT_EQ(read->beam.msText[1][1], "12");
  // An empty cell is 0 never typed.
  EXPECT_EQ(read->beam.mdText[1][1], "");
  EXPECT_EQ(read->beam.md[1][1], 0.0f);
  EXPECT_EQ(read->options.shearWanted, "N");
}

// A refused sheet names the row and the column, and leaves the records as
// they were.
struct Refusal {
  // As above, a name for the test's title, followed by what varies from case to case and the exact
  // refusal expected.
  const char* name;
  std::string table;  // the rows after a header that is right
  std::string message;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class SheetRefusals : public ::testing::TestWithParam<Refusal> {};

// Three rows, right in themselves, so the text of each case starts at row 4. The N spares the
// cases a shear scale.
const std::string header =
    "Scala Momento;1000\r\nScala Lunghezze;50\r\nDiagramma del Taglio;N\r\n";

TEST_P(SheetRefusals, NameTheCellAndChangeNothing) {
  // Starts from a filled beam and not an empty one, so that a partial change would show: the
  // sheets' header alone would turn its shear answer from S to N and clear its shear scale.
  auto records = typedBeam();
  const std::string before = dataFileOf(*records);
  const SheetReading reading = readBeamSheet(header + GetParam().table, records->beam, records->options, records->solver);
  EXPECT_EQ(reading.refusal, GetParam().message);
  EXPECT_EQ(dataFileOf(*records), before);
}

// A case that puts this first has its data from row 5; one that puts a key before it moves the
// heading to row 5.
const std::string head = "Condizione;Campata;L;Q;MS;MD\r\n";  // row 4

// The row numbers follow from that count. In LengthDiffers the eight data rows run from 5 to 12,
// and the last gives 6,5 for span 4 where condition 1 gave 6. KeyTwice spells its key differently
// from row 1, to show that the meaning is compared and not the text.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetRefusals,
    ::testing::Values(
        Refusal{"NotANumber", head + "1;1;5;800;0;-250\r\n1;2;4;800;-250;12x\r\n",
                "riga 6, colonna MD: non è un numero (12x)"},
        Refusal{"PointInADecimalCommaSheet", head + "1;1;5;800;0;-250,5\r\n1;2;4.5;800;-250;0\r\n",
                "riga 6, colonna L: non è un numero (4.5)"},
        Refusal{"MissingSpan",
                head + "1;1;5;1;0;0\r\n1;2;5;1;0;0\r\n2;1;5;1;0;0\r\n2;2;5;1;0;0\r\n3;1;5;1;0;0\r\n",
                "condizione 3: manca la campata 2"},
        Refusal{"MissingCondition", head + "1;1;5;1;0;0\r\n3;1;5;1;0;0\r\n",
                "manca la condizione 2 (la tabella arriva alla condizione 3)"},
        Refusal{"LengthDiffers",
                head + "1;1;5;1;0;0\r\n1;2;5;1;0;0\r\n1;3;5;1;0;0\r\n1;4;6;1;0;0\r\n2;1;5;1;0;0\r\n2;2;5;1;0;0\r\n"
                       "2;3;5;1;0;0\r\n2;4;6,5;1;0;0\r\n",
                "riga 12, colonna L: campata 4: luce diversa da quella della condizione 1"},
        Refusal{"LengthZero", head + "1;1;0;1;0;0\r\n", "riga 5, colonna L (campata 1) = 0: deve essere maggiore di 0"},
        Refusal{"Twice", head + "1;1;5;1;0;0\r\n1;1;5;2;0;0\r\n", "riga 6: condizione 1, campata 1 già data alla riga 5"},
        Refusal{"SpanPastTheTables", head + "1;20;5;1;0;0\r\n", "riga 5, colonna Campata = 20: deve essere un numero intero da 1 a 19"},
        Refusal{"ConditionNotWhole", head + "1,5;1;5;1;0;0\r\n",
                "riga 5, colonna Condizione = 1,5: deve essere un numero intero da 1 a 57"},
        Refusal{"OutOfRange", head + "1;1;5;1e39;0;0\r\n", "riga 5, colonna Q = 1e39: deve essere un numero entro ±3.4E+38"},
        Refusal{"CellOutsideTheTable", head + "1;1;5;1;0;0;;9\r\n", "riga 5, colonna H: cella fuori dalla tabella"},
        Refusal{"UnknownColumn", "Condizione;Campata;L;Q;MS;MD;MSS\r\n", "riga 4, colonna G: colonna sconosciuta «MSS»"},
        Refusal{"MissingColumn", "Condizione;Campata;L;Q;MS\r\n1;1;5;1;0\r\n", "riga 4: manca la colonna MD"},
        Refusal{"ColumnTwice", "Condizione;Campata;L;Q;MS;MD;md\r\n",
                "riga 4, colonna G: la colonna MD è già la colonna F"},
        Refusal{"NoRows", head, "riga 4: la tabella non ha righe sotto l'intestazione"},
        Refusal{"UnknownKey", "Scala Momenti Flettenti;3\r\n" + head,
                "riga 4, colonna A: voce sconosciuta «Scala Momenti Flettenti» (ammesse: Nome del disegno, Scala "
                "Momento, Scala Lunghezze, Diagramma del Taglio, Scala Taglio, Distanza degli Assi, Tratteggio, Estremo sinistro, "
                "Estremo destro, Coefficiente permanenti, Coefficiente variabili)"},
        Refusal{"KeyTwice", "Scala momento;3\r\n" + head, "riga 4, colonna A: «Scala Momento» già data alla riga 1"},
        Refusal{"NoTable", "", "manca la tabella: una riga di intestazione con Condizione; Campata; L; Q; MS; MD "
                               "(le condizioni di carico) o Campata; L; G; P; EJ (le campate)"},
        Refusal{"HatchingNotAnAnswer", "Tratteggio;forse\r\n" + head + "1;1;5;1;0;0\r\n",
                "riga 4, colonna B (Tratteggio) = forse: deve essere S o N"},
        Refusal{"CharacterCodePage437Lacks", "Nome;P\xE2\x82\xAC\r\n" + head,
                "riga 4, colonna B (Nome del disegno): il carattere «€» non è tra quelli dei testi del programma "
                "(code page 437)"}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return std::string(c.param.name); });

// The spans for the arrangement of the loads: G, P and EJ per span, the
// ends and the factors in the header; the conditions are left to the
// arrangement.
TEST(SheetSpans, GiveTheSolverItsLoadsEndsAndFactors) {
  // The rows come as spans 2, 1 and 3, so values must be placed by their Campata cell and not by
  // position. The left end is typed as a small i and expected as a capital, and the variable
  // factor goes by its Greek symbol.
  auto r = std::make_unique<Records>();
  const SheetReading reading = readBeamSheet(
      "Nome del disegno;PONTE\r\nScala Momento;1000\r\nScala Lunghezze;50\r\nDiagramma del Taglio;N\r\n"
      "Estremo sinistro;i\r\nEstremo destro;S\r\nCoefficiente permanenti;1,35\r\nγQ;1,5\r\n"
      "Campata;L (m);G (kg/m);P (kg/m);EJ\r\n2;4,5;1200;800;\r\n1;6;1000;2000;1,5\r\n3;1,5;900;0;1\r\n",
      r->beam, r->options, r->solver);
  ASSERT_EQ(reading.refusal, "");
  EXPECT_EQ(reading.table, SheetTable::spans);
  EXPECT_EQ(r->beam.spanCount, 3);
  EXPECT_EQ(r->beam.spanLengthText[2], "4.5");
  // Still the value of a fresh record, since a spans table does not set the number of conditions.
  EXPECT_EQ(r->beam.conditionCount, 0);
  EXPECT_EQ(r->solver.leftEnd, "I");
  EXPECT_EQ(r->solver.rightEnd, "S");
  EXPECT_EQ(r->solver.permanentFactorText, "1.35");
  EXPECT_EQ(r->solver.variableFactorText, "1.5");
  EXPECT_EQ(r->solver.permanentText[1], "1000");
  EXPECT_EQ(r->solver.variable[1], 2000);
  EXPECT_EQ(r->solver.stiffnessText[1], "1.5");
  EXPECT_EQ(r->solver.stiffnessText[2], "1");  // not given: 1
  // Stiffness is reported as given although span 2 left its cell empty.
  EXPECT_TRUE(reading.given.leftEnd && reading.given.variableFactor && reading.given.stiffness);

  // Three header rows again, so the rows passed in start at row 4. The records are thrown away, as
  // just the message matters here.
  const auto refusalOf = [](const std::string& rows) {
    auto records = std::make_unique<Records>();
    return readBeamSheet("Scala Momento;1\r\nScala Lunghezze;1\r\nDiagramma del Taglio;N\r\n" + rows,
                         records->beam, records->options, records->solver)
        .refusal;
  };
  // This table has no EJ column and is refused for the gap alone, which shows that the column may
  // be absent.
  EXPECT_EQ(refusalOf("Campata;L;G;P\r\n1;5;1;1\r\n3;5;1;1\r\n"),
            "manca la campata 2 (la tabella arriva alla campata 3)");
  // A typed 0 is refused, where an empty cell would have become 1.
  EXPECT_EQ(refusalOf("Campata;L;G;P;EJ\r\n1;5;1;1;0\r\n"),
            "riga 5, colonna EJ (campata 1) = 0: deve essere maggiore di 0");
  EXPECT_EQ(refusalOf("Campata;L;G\r\n1;5;1\r\n"), "riga 4: manca la colonna P");
  EXPECT_EQ(refusalOf("Estremo destro;X\r\nCampata;L;G;P\r\n1;5;1;1\r\n"),
            "riga 4, colonna B (Estremo destro) = X: deve essere A (appoggio), I (incastro) o S (sbalzo)");
  EXPECT_EQ(refusalOf("Coefficiente variabili;-1\r\nCampata;L;G;P\r\n1;5;1;1\r\n"),
            "riga 4, colonna B (Coefficiente variabili) = -1: deve essere un numero non negativo");
  // Q is a known column, so the message says it is in the wrong table and not that it is unknown.
  EXPECT_EQ(refusalOf("Campata;L;G;P;Q\r\n1;5;1;1;1\r\n"),
            "riga 4, colonna E: la colonna Q non va nella tabella delle campate");
}

TEST(SheetHeader, AScaleMissingOrZeroIsRefusedAsTheScreenRefusesIt) {
  // The table added below is right, so any refusal comes from the header rows under test.
  const auto refusalOf = [](const std::string& headerRows) {
    auto r = std::make_unique<Records>();
    return readBeamSheet(headerRows + "Condizione;Campata;L;Q;MS;MD\r\n1;1;5;1;0;0\r\n", r->beam, r->options, r->solver).refusal;
  };
  // With no row for the key there is no cell to name; in the next case the row exists, so its cell
  // and the 0 in it are named.
  EXPECT_EQ(refusalOf("Scala Lunghezze;50\r\nDiagramma del Taglio;N\r\n"), "manca la voce «Scala Momento»");
  EXPECT_EQ(refusalOf("Scala Momento;0\r\nScala Lunghezze;50\r\nDiagramma del Taglio;N\r\n"),
            "riga 1, colonna B (Scala Momento) = 0: deve essere diversa da 0");
  // The shear diagram is wanted unless the sheet says not: its scale too.
  EXPECT_EQ(refusalOf("Scala Momento;1\r\nScala Lunghezze;50\r\n"),
            "manca la voce «Scala Taglio» (col diagramma del taglio)");
  // The shear scale is missing here too, but the answer is checked first and is the one reported.
  EXPECT_EQ(refusalOf("Scala Momento;1\r\nScala Lunghezze;50\r\nDiagramma del Taglio;forse\r\n"),
            "riga 3, colonna B (Diagramma del Taglio) = forse: deve essere S o N");
}

// A beam data file, its sheet, and the sheet read back recorded again: the
// same file byte for byte, on the random beams of the checksum run.
TEST(SheetRoundTrip, DataFileToSheetToDataFileByteForByte) {
  // One file system serves all the beams: T and B are written anew for each, so the expected bytes
  // are copied out before going on.
  travex::testing::MemoryFileSystem files;
  // The seeds are fixed, so a failure can be repeated from the beam number in its message.
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    const Records typed = randomBeams::randomBeam(seed);
    writeBeamFile("T", typed.beam, typed.options, files, nullptr);
    const std::string recorded = files.files.at("T.cad");
    auto read = std::make_unique<Records>();
    // The sheet is made from the records as read from the data file, not from the ones drawn, so
    // reading that file is part of the trip.
    readBeamFile("T", read->beam, read->options, files, nullptr);
    const std::string bytes = beamSheetBytes(read->beam, read->options);
    auto back = std::make_unique<Records>();
    const SheetReading reading = readBeamSheet(bytes, back->beam, back->options, back->solver);
    ASSERT_EQ(reading.refusal, "") << "beam " << seed;
    writeBeamFile("B", back->beam, back->options, files, nullptr);
    ASSERT_EQ(files.files.at("B.cad"), recorded) << "beam " << seed << "\n" << bytes;
    // The values drawn are the values typed.
    for (int i = 1; i <= static_cast<int>(typed.beam.spanCount); ++i) {
      // Exact equality of singles, with no tolerance: a value has to survive the data file and the
      // sheet without losing a bit.
      ASSERT_EQ(back->beam.spanLength[i], typed.beam.spanLength[i]);
      for (int k = 1; k <= static_cast<int>(typed.beam.conditionCount); ++k) {
        ASSERT_EQ(back->beam.q[i][k], typed.beam.q[i][k]) << "beam " << seed;
        ASSERT_EQ(back->beam.ms[i][k], typed.beam.ms[i][k]) << "beam " << seed;
        ASSERT_EQ(back->beam.md[i][k], typed.beam.md[i][k]) << "beam " << seed;
      }
    }
  }
}

// The largest beam, with a spare value, texts never typed and texts that do
// not say their value (a hand-made file): the values come back, and every
// text that says its value.
TEST(SheetRoundTrip, TheLargestBeamAndTextsThatDoNotSayTheirValue) {
  auto r = travex::testing::largest();
  // An empty text with the value 0 is a field never typed: its cell is left empty and must come
  // back empty, not as "0".
  r->beam.qText[3][5] = "";
  r->beam.q[3][5] = 0;
  // This text cannot be read as a number, so the sheet has to fall back on the value and write 12.
  r->beam.msText[4][6] = "12x";
  r->beam.ms[4][6] = 12;
  r->beam.mdText[5][7] = "";
  // The shortest decimal that gives this single is 0.1, not the longer expansion of what is
  // stored.
  r->beam.md[5][7] = 0.1f;
  // Without the diagram a shear scale of 0 is accepted, so the empty scale set below does not get
  // the sheet refused.
  r->options.shearWanted = "N";
  r->options.shearScaleText.clear();
  r->options.shearScale = 0;
  const std::string bytes = beamSheetBytes(r->beam, r->options);
  auto back = std::make_unique<Records>();
  ASSERT_EQ(readBeamSheet(bytes, back->beam, back->options, back->solver).refusal, "");
  EXPECT_EQ(back->beam.qText[3][5], "");
  EXPECT_EQ(back->beam.msText[4][6], "12");
  EXPECT_EQ(back->beam.mdText[5][7], "0.1");
  EXPECT_EQ(back->options.shearScaleText, "");
  // The row for the spare value is written because it is not 0, and it is written from the number,
  // with no text to go by.
  EXPECT_EQ(back->options.spare, -7.5f);
  // These two texts cannot come back as they were, so the original is given the ones the sheet
  // produces; everything else must then match byte for byte.
  r->beam.msText[4][6] = "12";
  r->beam.mdText[5][7] = "0.1";
  EXPECT_EQ(dataFileOf(*back), dataFileOf(*r));
}

TEST(SheetNames, BesideTheDataFile) {
  // The folder is kept, so the sheet lands beside its data file. The old ending is matched in any
  // case, while the new one is added in small letters.
  EXPECT_EQ(sheetNameOf("DATI/PONTE.cad"), "DATI/PONTE.csv");
  EXPECT_EQ(sheetNameOf("PONTE.CAD"), "PONTE.csv");
  EXPECT_EQ(sheetNameOf("PONTE"), "PONTE.csv");
  EXPECT_TRUE(isSheetName("ponte.CSV"));
  EXPECT_FALSE(isSheetName("ponte.cad"));
}

}  // namespace
}  // namespace travex::spreadsheet
