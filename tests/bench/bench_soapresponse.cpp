// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// A 200-product GetProductsLtd answer as zelto-service sends it (rpc/encoded envelope with
// the escaped result document): the client's whole path to Product records, against a
// bare pugixml parse and a QXmlStreamReader tokenizing pass over the same bytes.

#include "services/readers.h"
#include "services/soapenvelope.h"

#include <QFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

const QByteArray &answer()
{
    static const QByteArray data = [] {
        QFile f(QStringLiteral(ZELTO_BENCH_DATA));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", ZELTO_BENCH_DATA);
        return f.readAll();
    }();
    return data;
}

// (a) What a product screen gets: the envelope read as SoapCall reads it, the UTF-8
// result as finishedUtf8() hands it on, the result document (a flat list: checked and
// indexed, no element tree), 200 Product records.
void ClientPath(benchmark::State &state)
{
    const QByteArray &bytes = answer();
    bool flat = false;
    for (auto _ : state) {
        auto r = std::make_unique<SoapEnvelope::Response>(SoapEnvelope::parseResponse(bytes));
        const QByteArray &result = r->result;
        auto doc = std::make_unique<ResultDocument>(ResultDocument::parse(result));
        auto products = std::make_unique<QList<ProductPtr>>(Readers::catalogueProducts(*doc));
        if (products->size() != 200)
            state.SkipWithError("expected 200 products");
        flat = doc->isFlat();
        benchmark::DoNotOptimize(products->constData());
        // Tearing the records and documents down again is not part of the path. Its
        // after-effect is: glibc may hand the freed memory back to the kernel and the
        // next answer faults it in again. An app reading answers one after another pays
        // that too, so it stays in the figure.
        state.PauseTiming();
        products.reset();
        doc.reset();
        r.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["flat"] = flat ? 1 : 0; // 0: the answer took the element tree
}
BENCHMARK(ClientPath)->Unit(benchmark::kMicrosecond);

// (b) A bare pugixml parse of the same bytes.
void PugixmlParse(benchmark::State &state)
{
    const QByteArray &bytes = answer();
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result ok = doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default);
        if (!ok)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.first_child().internal_object());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}
BENCHMARK(PugixmlParse)->Unit(benchmark::kMicrosecond);

// (c) Only tokenizing the bytes with QXmlStreamReader.
void StreamReaderTokenize(benchmark::State &state)
{
    const QByteArray &bytes = answer();
    for (auto _ : state) {
        QXmlStreamReader reader(bytes);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        if (reader.hasError())
            state.SkipWithError("tokenize failed");
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}
BENCHMARK(StreamReaderTokenize)->Unit(benchmark::kMicrosecond);


void PartEnvelope(benchmark::State &state)
{
    const QByteArray &bytes = answer();
    for (auto _ : state) {
        const SoapEnvelope::Response r = SoapEnvelope::parseResponse(bytes);
        benchmark::DoNotOptimize(r.result.constData());
    }
}
BENCHMARK(PartEnvelope)->Unit(benchmark::kMicrosecond);
// Not on the path any more: what a receiver of finished(QString) adds (the text made
// from the UTF-8 result, and back to UTF-8 for ResultDocument::parse).
void PartToQString(benchmark::State &state)
{
    const QByteArray result = SoapEnvelope::parseResponse(answer()).result;
    for (auto _ : state) {
        const QString s = QString::fromUtf8(result);
        const QByteArray back = s.toUtf8();
        benchmark::DoNotOptimize(back.constData());
    }
}
BENCHMARK(PartToQString)->Unit(benchmark::kMicrosecond);
// The result document: for this answer the flat scan and its index.
void PartResultParse(benchmark::State &state)
{
    const QByteArray result = SoapEnvelope::parseResponse(answer()).result;
    for (auto _ : state) {
        const ResultDocument doc = ResultDocument::parse(result);
        benchmark::DoNotOptimize(doc.isXml());
    }
}
BENCHMARK(PartResultParse)->Unit(benchmark::kMicrosecond);
void PartRecords(benchmark::State &state)
{
    const ResultDocument doc = ResultDocument::parse(SoapEnvelope::parseResponse(answer()).result);
    for (auto _ : state) {
        QList<ProductPtr> products = Readers::catalogueProducts(doc);
        benchmark::DoNotOptimize(products.constData());
        state.PauseTiming();
        products.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(PartRecords)->Unit(benchmark::kMicrosecond);

// For comparison: the element tree of the result document, which the flat scan replaces here.
void PartPugiResult(benchmark::State &state)
{
    const QByteArray result = SoapEnvelope::parseResponse(answer()).result;
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(result.constData(), size_t(result.size()), pugi::parse_default);
        benchmark::DoNotOptimize(doc.first_child().internal_object());
    }
}
BENCHMARK(PartPugiResult)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
