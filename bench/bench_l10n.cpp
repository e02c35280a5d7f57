// Cost of showing one text: every visible text goes through the translation
// whenever it is drawn, so a lookup must stay far below a frame's budget.
#include "l10n/localized_text.h"
#include "l10n/translator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::StringLiterals;
using namespace flirtdex::l10n;

void germanText(benchmark::State& state)
{
    const QString text = u"Einstellungen"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(localizedText(text, languageGerman));
}
BENCHMARK(germanText);

void italianDictionaryHit(benchmark::State& state)
{
    const QString text = u"Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert."_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(localizedText(text, languageItalian));
}
BENCHMARK(italianDictionaryHit);

// A composed text in no dictionary: whole-message rules, 32 word
// replacements and the prefix list.
void italianRewrite(benchmark::State& state)
{
    const QString text = u"Level 4 · Chronist Gold · 12 von 20 Timeline-Einträgen"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(localizedText(text, languageItalian));
}
BENCHMARK(italianRewrite);

// The way the views ask: qsTr() hands UTF-8 to the installed translator.
void qsTrItalianHit(benchmark::State& state)
{
    Translator translator;
    translator.setAppLanguage(languageItalian);
    QCoreApplication::installTranslator(&translator);
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoreApplication::translate("PeoplePage", "Personen filtern"));
    QCoreApplication::removeTranslator(&translator);
}
BENCHMARK(qsTrItalianHit);

void qsTrGerman(benchmark::State& state)
{
    Translator translator;
    QCoreApplication::installTranslator(&translator);
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoreApplication::translate("PeoplePage", "Personen filtern"));
    QCoreApplication::removeTranslator(&translator);
}
BENCHMARK(qsTrGerman);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
