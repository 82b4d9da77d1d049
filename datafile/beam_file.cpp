#include "datafile/beam_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "datafile/field_reader.h"
#include "datafile/field_writer.h"
#include "model/acceptance.h"
#include "model/number_text.h"
#include "model/typed_number.h"

namespace travex {
namespace {

using code = platform::RuntimeError;

// How many entries a count stands for in the file: its whole part; none
// for a count below 1 or not a number. A count beyond any file is capped
// far above what a file can hold, since reading stops at its end anyway.
std::uint64_t entriesOf(float count) {
  constexpr std::uint64_t beyondAnyFile = 1'000'000'000'000'000'000ULL;
  if (!(count >= 1)) return 0;
  if (count >= 1e18f) return beyondAnyFile;
  return static_cast<std::uint64_t>(count);
}

// A count as the records may hold it. A whole count within 1..limit stays
// as it is, with its text, or with the text of its number when the text is
// wider than the count field ("003" for 3). Any other becomes the number of
// entries the tables hold for it: its whole part, at most the limit, with
// the text of that number; one below 1 becomes 0 with an empty text, as
// before any count was typed, so that the counts screen asks for it.
void fitCount(float& count, std::string& text, int limit) {
  if (countAccepted(count, limit)) {
    if (text.size() > countTextWidth) text = std::to_string(static_cast<int>(count));
    return;
  }
  const std::uint64_t entries = entriesOf(count);
  const int fitted = entries < static_cast<std::uint64_t>(limit) ? static_cast<int>(entries) : limit;
  count = static_cast<float>(fitted);
  text = fitted == 0 ? std::string() : std::to_string(fitted);
}

// The fields after the four counts, in file order: the span lengths, then
// Q, MS and MD with the load conditions as the outer loop, then the drawing
// settings; `width` is the widest field of each. Entries beyond
// the tables are passed over (only a file can ask for them), and the walk
// ends as soon as the fields stop going on.
template <typename Fields, typename BeamT, typename OptionsT>
void walkFields(Fields& fields, BeamT& beam, OptionsT& options, std::uint64_t spans, std::uint64_t conditions) {
  for (std::uint64_t i = 1; i <= spans && fields.goesOn(); ++i) {
    if (i > maxSpans) {
      fields.passOver(1);
      continue;
    }
    fields.pair(beam.spanLength[i], beam.spanLengthText[i], widestSpanLengthWidth);
  }
  for (std::uint64_t k = 1; k <= conditions && spans > 0 && fields.goesOn(); ++k) {
    for (std::uint64_t i = 1; i <= spans && fields.goesOn(); ++i) {
      if (i > maxSpans || k > maxConditions) {
        fields.passOver(3);
        continue;
      }
      fields.pair(beam.q[i][k], beam.qText[i][k], widestLoadWidth);
      fields.pair(beam.ms[i][k], beam.msText[i][k], widestLoadWidth);
      fields.pair(beam.md[i][k], beam.mdText[i][k], widestLoadWidth);
    }
  }
  fields.pair(options.momentScale, options.momentScaleText, scaleTextWidth);
  fields.pair(options.lengthScale, options.lengthScaleText, scaleTextWidth);
  fields.number(options.spare);
  fields.text(options.drawingName, recordedNameWidth);
  fields.text(options.shearWanted, answerWidth);
  fields.pair(options.axisDistance, options.axisDistanceText, scaleTextWidth);
  fields.pair(options.shearScale, options.shearScaleText, scaleTextWidth);
}

// When `text` does not read as the number read into `value` (written as
// `number`): lists it and gives `value` what the field makes of the text
// it holds, `inField`. False when they agree.
bool takeTextIfDiscordant(float& value, const std::string& text, const std::string& inField,
                          const std::string& number, std::vector<Discord>& discords) {
  if (textReadsAs(text, value)) return false;
  discords.push_back({&value, number, text});
  const std::optional<float> typed = numberAsTyped(inField);
  value = typed ? *typed : std::numeric_limits<float>::quiet_NaN();
  return true;
}

struct Reading {
  FieldReader& reader;
  void number(float& value) { reader.number(value); }
  // Texts are kept whole, up to keptTextWidth or the wider width given.
  void text(std::string& text, std::size_t width) { reader.text(text, std::max(width, keptTextWidth)); }
  std::vector<Discord>& discords;
  // A value and the text typed for it. The file keeps 7 digits of the
  // value; when the typed text, as the widest field of its kind holds it,
  // has more and agrees with them, the value is the one typed, so that an
  // 8-digit load comes back as it was typed. A text that does not read as
  // the number is listed, and the value is the one the field makes of the
  // text it shows.
  void pair(float& value, std::string& text, std::size_t width) {
    reader.number(value);
    if (!reader.goesOn()) return;  // not reached: the records keep both as they were
    const std::string number = reader.lastNumberText();
    std::string inField = text.substr(0, std::min(width, text.size()));
    reader.text(inField, width, text, keptTextWidth);
    // Also when the file ends between the two: the text the records hold
    // then stays, and the value is what its field makes of it.
    if (takeTextIfDiscordant(value, text, inField, number, discords) || !reader.goesOn()) return;
    const float typed = dataFileNumber(inField);
    if (std::isfinite(typed) && std::isfinite(value) && typed != value &&
        dataFileNumberText(typed) == dataFileNumberText(value))
      value = typed;
  }
  // Reads `pairs` number and text fields and keeps none of them.
  void passOver(int pairs) {
    float value = 0;
    std::string text;
    for (int n = 0; n < pairs && reader.goesOn(); ++n) {
      reader.number(value, false);
      reader.text(text, 0);
    }
  }
  bool goesOn() const { return reader.goesOn(); }
};

struct Writing {
  FieldWriter& writer;
  void number(float value) { writer.number(value); }
  void text(const std::string& text, std::size_t) { writer.text(text); }
  void pair(float value, const std::string& text, std::size_t) {
    writer.number(value);
    writer.text(text);
  }
  void passOver(int) {}
  bool goesOn() const { return writer.goesOn(); }
};

// Reads a count and its text. The value read is returned as recorded; the
// records take the text's value when the two disagree.
float readCount(FieldReader& reader, float& count, std::string& text, std::string& recordedText,
                std::vector<Discord>& discords) {
  reader.number(count);
  const float recordedCount = count;
  if (!reader.goesOn()) return recordedCount;  // not reached: the records keep both as they were
  const std::string number = reader.lastNumberText();
  reader.text(text, keptTextWidth, recordedText, RecordedCounts::recordedTextWidth);
  if (!reader.goesOn()) recordedText = text;  // the file ended first: the text held stays
  takeTextIfDiscordant(count, recordedText, text, number, discords);
  return recordedCount;
}

void readFields(FieldReader& reader, Beam& beam, DrawingOptions& options, RecordedCounts& recorded) {
  const float spanCount = readCount(reader, beam.spanCount, beam.spanCountText, recorded.spanCountText, recorded.discords);
  const float conditionCount =
      readCount(reader, beam.conditionCount, beam.conditionCountText, recorded.conditionCountText, recorded.discords);
  recorded.read = reader.goesOn();
  recorded.spanCount = spanCount;
  recorded.conditionCount = conditionCount;
  // The file is read as its counts say, so that every field is read as
  // the one it was written as; the records keep counts that fit.
  const std::uint64_t spans = entriesOf(spanCount);
  const std::uint64_t conditions = entriesOf(conditionCount);
  fitCount(beam.spanCount, beam.spanCountText, maxSpans);
  fitCount(beam.conditionCount, beam.conditionCountText, maxConditions);
  Reading reading{reader, recorded.discords};
  walkFields(reading, beam, options, spans, conditions);
}

void writeFields(FieldWriter& writer, const Beam& beam, const DrawingOptions& options) {
  float spanCount = beam.spanCount, conditionCount = beam.conditionCount;
  std::string spanCountText = beam.spanCountText, conditionCountText = beam.conditionCountText;
  fitCount(spanCount, spanCountText, maxSpans);
  fitCount(conditionCount, conditionCountText, maxConditions);
  writer.number(spanCount);
  writer.text(spanCountText);
  writer.number(conditionCount);
  writer.text(conditionCountText);
  Writing writing{writer};
  walkFields(writing, beam, options, entriesOf(spanCount), entriesOf(conditionCount));
  writer.finish();
}

// Closes the file; the first failure of the operation, or of the close.
platform::RuntimeError closeAfter(std::unique_ptr<platform::File>& file, platform::RuntimeError failed) {
  const platform::RuntimeError closed = file->close();
  file.reset();
  return failed != code::none ? failed : closed;
}

}  // namespace

void writeBeamFile(const std::string& name, const Beam& beam, const DrawingOptions& options,
                   platform::FileSystem& files, const platform::FileErrorReporter& reportError) {
  // The new file is written beside the old one and takes its place, synced
  // to the disk, only when it is complete: a recording that fails, or a
  // power cut, leaves the old file as it was.
  std::unique_ptr<platform::Replacement> file;
  platform::RuntimeError failed = files.replace(platform::hostPath(name + ".cad"), platform::Durability::synced, file);
  if (failed == code::none && file == nullptr) failed = code::deviceIo;
  if (failed == code::none) {
    FieldWriter writer(*file);
    writeFields(writer, beam, options);
    failed = writer.error();
    if (failed == code::none) {
      failed = file->commit();
    } else {
      file->abandon();
    }
  }
  if (failed != code::none && reportError) reportError(failed);
}

platform::RuntimeError openBeamFile(const std::string& name, platform::FileSystem& files,
                                    std::unique_ptr<platform::File>& file) {
  if (endsWithIgnoringCase(name, ".cad")) return files.open(platform::hostPath(name), platform::OpenMode::read, file);
  const platform::RuntimeError failed = files.open(platform::hostPath(name + ".cad"), platform::OpenMode::read, file);
  if (failed != code::fileNotFound) return failed;
  std::unique_ptr<platform::File> capitals;
  if (files.open(platform::hostPath(name + ".CAD"), platform::OpenMode::read, capitals) != code::none) return failed;
  file = std::move(capitals);
  return code::none;
}

void readBeamFile(const std::string& name, Beam& beam, DrawingOptions& options, platform::FileSystem& files,
                  const platform::FileErrorReporter& reportError, RecordedCounts* recorded) {
  std::unique_ptr<platform::File> file;
  platform::RuntimeError failed = openBeamFile(name, files, file);
  if (failed == code::none && file == nullptr) failed = code::deviceIo;
  if (failed == code::none) {
    FieldReader reader(*file);
    RecordedCounts counts;
    readFields(reader, beam, options, counts);
    counts.notNumbers = reader.notNumbers();
    if (recorded) *recorded = counts;
    failed = closeAfter(file, reader.error());
  }
  if (failed != code::none && reportError) reportError(failed);
}

}  // namespace travex
