"""Checks of the table reference against facts that can be worked out by hand.

  cd tests/reference && python3 -m unittest test_table_reference

Needs the parameter file data/OrvenPar.drc of the repository.
"""

import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import crosscheck_tables as C  # noqa: E402
import model_reference as M  # noqa: E402
import table_reference as R  # noqa: E402

PARAMETERS = os.path.join(HERE, "..", "..", "data", "OrvenPar.drc")


def setUpModule():
    if not R.load_parameters(PARAMETERS):
        raise unittest.SkipTest("no parameter file at " + PARAMETERS)


def table(english=True, **changes):
    cfg = C.default_settings()
    cfg.update(changes)
    status, session = R.compute(C.settings_text(cfg), english=english)
    return status, session


def column(session, v):
    return [float(session.StandTable[v][y]) for y in range(session.TableEndAge - session.TableStartAge + 1)]


class ScheduleTest(unittest.TestCase):
    def thinning_ages(self, rule, start=20, end=80, years=5, divisor=10, text=""):
        session = R.Session()
        session.TableStartAge, session.TableEndAge = start, end
        session.ThinIntervalYears, session.ThinIntervalDivisor = years, divisor
        session.rgThinInterval, session.edtThinYear = rule, text
        session.EstablishThinList()
        return session

    def test_interval_rules(self):
        cases = [  # rule, start, end, interval, divisor, free text, ages
            (1, 20, 100, 5, 10, "", [20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 85, 94]),
            (-1, 20, 100, 5, 10, "", [20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 85, 94]),
            (0, 20, 80, 5, 10, "", list(range(20, 81, 5))),
            (0, 20, 80, 7, 10, "", [20, 27, 34, 41, 48, 55, 62, 69, 76]),
            (2, 20, 80, 5, 10, "40,30 30;x55", [40, 30, 30, 55]),
            (2, 20, 80, 5, 10, "no digits", []),
        ]
        for rule, start, end, years, divisor, text, ages in cases:
            with self.subTest(rule=rule, text=text):
                session = self.thinning_ages(rule, start, end, years, divisor, text)
                self.assertEqual(session.ThinAges, ages)
                self.assertEqual(session.edtThinYear, "".join("%d, " % a for a in ages))

    def test_rows_shown(self):
        session = self.thinning_ages(0, years=7)
        session.rgShowYears = 1
        self.assertEqual([20 + y for y in session.row_years()], [20, 27, 34, 41, 48, 55, 62, 69, 76, 80])
        session = self.thinning_ages(2, end=60, text="30, 40, 260, 20")
        session.rgShowYears = 1
        self.assertEqual([20 + y for y in session.row_years()], [20, 30, 40, 60])
        self.assertNotIn(260, session.ThinAgeSet)
        session.rgShowYears = 0
        self.assertEqual(len(session.row_years()), 41)


class ProjectionTest(unittest.TestCase):
    def test_without_thinning_years_the_remaining_stand_is_the_stand_before(self):
        status, session = table(interval_rule=2, thin_ages=[10, 300], show_years=0)
        self.assertEqual(status, 0)
        for before, after in ((R.HD1, R.HD3), (R.Hg1, R.Hg3), (R.D1, R.D3), (R.N1, R.N3),
                              (R.G1, R.G3), (R.V1, R.V3), (R.F1, R.F3), (R.RTA1, R.RTA3)):
            self.assertEqual(column(session, before), column(session, after))
        for v in (R.N2, R.G2, R.V2):
            self.assertEqual(set(column(session, v)), {0.0})
        for v in (R.HD2, R.Hg2, R.D2, R.F2, R.RTA2, R.Q1, R.Q3):
            self.assertEqual(set(column(session, v)), {R.SENTINEL})
        # The thinning grid is empty, not "ERROR", where nothing is thinned.
        row = session.export_rows(False)[2]
        thinning = [text for (grid, v), text in zip(session.columns(), row)
                    if grid == "thinning" and v in (R.D2, R.RTA2)]
        self.assertEqual(thinning, ["", ""])

    def test_growth_follows_the_model_year_by_year(self):
        _, session = table(show_years=0, interval_rule=2, thin_ages=[])
        S, sp = session.StandTable, session.CurrentSpecies
        self.assertFalse(session.UseA0Model)
        for y in (1, 17, 60):
            hd3, g3, n3 = S[R.HD3][y - 1], S[R.G3][y - 1], S[R.N3][y - 1]
            self.assertEqual(S[R.HD1][y], hd3 + M.HdomIncrementSI(sp, hd3, g3, session.SiteIndex))
            self.assertEqual(S[R.G1][y], g3 + M.BasalAreaIncrementSI(sp, g3, hd3, session.SiteIndex))
            self.assertEqual(S[R.N1][y], n3 + M.StemNumberChangeSI(sp, n3, hd3))

    def test_a_thinning_that_removes_nothing(self):
        # A target basal area above G1 leaves the removal at 0.
        _, session = table(intensity_start="60", intensity_end="60", interval_rule=2,
                           thin_ages=[30], show_years=1)
        y = 10
        S = session.StandTable
        self.assertEqual(float(S[R.G2][y]), 0.0)
        self.assertEqual(float(S[R.N2][y]), 0.0)
        self.assertEqual(S[R.G3][y], S[R.G1][y])
        self.assertEqual(S[R.N3][y], S[R.N1][y])
        self.assertAlmostEqual(float(S[R.D3][y]), float(S[R.D1][y]), places=12)
        self.assertTrue(all(session.ThinningNegligible(v, y + 1)
                            for v in (R.D2, R.HD2, R.Hg2, R.F2, R.RTA2, R.Q3, R.HD3, R.D3, R.RTA3)))
        self.assertFalse(session.ThinningNegligible(R.G2, y + 1))
        texts = dict(zip([(g, v) for g, v in session.columns()], session.export_rows(False)[3]))
        self.assertEqual(texts[("thinning", R.RTA2)], "N.A.")
        self.assertEqual(texts[("thinning", R.G2)], "0.00")
        self.assertEqual(texts[("thinning", R.D2)], R.fixed(S[R.D2][y], 1))

    def test_a_typed_thinning_is_met(self):
        # 30 is a thinning age of the proportional rule (20, 22, 24, 27, 30, ...).
        cases = [(R.G2, 3.0), (R.N2, 300.0), (R.Q1, 0.8)]
        for v, value in cases:
            with self.subTest(variable=R.SYMBOLS_EN[v]):
                _, session = table(typed=[(v, 11, value)])
                S = session.StandTable
                self.assertTrue(math.isclose(S[v][10], value, rel_tol=1e-6))
                if v == R.G2:
                    self.assertEqual(float(S[R.G2][10]), 3.0)
                    self.assertEqual(float(S[46][10]), 1.0)
                    self.assertAlmostEqual(float(S[R.Q1][10]), 0.9 + 0.1 * 10 / 60, places=12)
        # A removal larger than the stand is refused: the year keeps D2 and Q1 only.
        _, session = table(typed=[(R.G2, 11, 95.0)])
        S = session.StandTable
        self.assertEqual(float(S[R.G2][10]), 95.0)
        self.assertEqual(float(S[R.N2][10]), 0.0)
        self.assertGreater(float(S[R.D2][10]), 0)
        self.assertEqual(float(S[R.HD1][11]), R.SENTINEL)

    def test_typed_first_year(self):
        _, session = table(typed=[(R.D1, 1, 9.5)])
        S = session.StandTable
        self.assertEqual(float(S[R.D1][0]), 9.5)
        self.assertTrue(math.isclose(S[R.G1][0], S[R.N1][0] * R.QUARTER_PI * 0.095 ** 2, rel_tol=1e-12))
        self.assertEqual(S[R.G1][0], M.YieldTableBasalArea(0, 20, session.SiteClass))
        _, session = table(typed=[(R.Hg1, 1, 9.0), (R.RTA1, 1, 25.0), (R.G1, 1, 15.0)])
        S = session.StandTable
        self.assertTrue(math.isclose(S[R.N1][0], (10000 / (25 * 9)) ** 2, rel_tol=1e-12))
        self.assertTrue(math.isclose(S[R.G1][0], S[R.N1][0] * R.QUARTER_PI * (S[R.D1][0] / 100) ** 2,
                                     rel_tol=1e-12))

    def test_increments_and_totals(self):
        _, session = table(show_years=0)
        S = session.StandTable
        self.assertEqual(float(S[45][0]), float(S[R.V1][0]))
        self.assertEqual(float(S[40][0]), float(S[R.V1][0]) / 20)
        self.assertEqual(float(S[43][0]), 0.0)
        self.assertEqual(float(S[32][5]), float(S[R.V1][6] - S[R.V3][5]))
        last = session.export_rows(False)[-1]
        increments = [text for (grid, v), text in zip(session.columns(), last)
                      if v in R.CURRENT_INCREMENTS]
        self.assertTrue(all(text == "" for text in increments))
        total = S[R.V1][0]
        for y in range(60):
            total = total + (S[R.V1][y + 1] - S[R.V3][y])
        self.assertTrue(math.isclose(S[45][60], total, rel_tol=1e-12))


class SiteEstimationTest(unittest.TestCase):
    def test_keyed_in_parameter(self):
        _, session = table(a0_fixed=True, a0=0.02)
        self.assertTrue(session.UseA0Model)
        self.assertEqual(float(session.A0Parameter), 0.02)
        self.assertEqual(session.StandAge, 50)
        self.assertEqual(session.SiteIndex, R.SiteIndexFromA0(0, 0.02))
        self.assertEqual(session.messages, [])

    def test_site_class_at_fifty_years(self):
        _, session = table(method=2, site_class=2.0, stand_age=50)
        hg = M.YieldTableHg(0, 50, 2.0)
        self.assertEqual(session.StandHg, hg)
        self.assertTrue(math.isclose(session.SiteIndex, M.HdomFromHg(0, hg), rel_tol=1e-12))
        self.assertFalse(session.UseA0Model)

    def test_messages_of_the_click_handlers(self):
        # By yield class, each handler that re-estimates (method, height
        # measure, volume) reads the default edits, yield class 7 at 20 years,
        # not the file's values: for Douglas fir a site class of 7.0, for
        # Norway spruce a negative growth rate parameter. Those messages do
        # not describe the file's stand and are dropped, as are the soil
        # method's notes; the final estimate shows no messages.
        for species, method, extra in ((5, 3, {"yield_class": 16.0}), (3, 3, {"yield_class": 16.0}),
                                       (5, 3, {"yield_class": 16.0, "volume": -1}),
                                       (0, 4, {"soil": ["20", "30", "40", "10"]}),
                                       (4, 4, {"soil": ["20", "30", "40", "10"]})):
            _, session = table(species=species, method=method, **extra)
            self.assertEqual([R.message_line(m) for m in session.messages], [], (species, method))

    def test_soil_percentages(self):
        cases = [  # cells, accepted, message
            (["20", "30", "40", "9.995"], True, None),
            (["20", "30", "40", "9.9"], False,
             "The soil fraction percentages should sum to 100 per cent!   (99.90)"),
            (["20", "", "40", "40"], False,
             "Soil fraction percentages were not entered for all classes!"),
            (["-5", "40", "30", "35"], False,
             "The value entered (-5) is out or range! The valid range is: 0 - 100"),
        ]
        for cells, accepted, message in cases:
            with self.subTest(cells=cells):
                _, session = table(species=3, method=4, soil=cells)
                lines = [R.message_line(m) for m in session.messages]
                self.assertEqual(session.A0Parameter > 0, accepted)
                self.assertEqual(lines, [message] if message else [])
                if accepted:
                    self.assertEqual(session.A0Parameter, R.A0FromSoilTexture(3, float(cells[3])))

    def test_inventories(self):
        rows = [["25", "12.0", "20.0", "3.0"], ["33", "15.5", "22.0", "4.0"], ["40", "18.0", "24.0", "0"]]
        grid = rows + [[""] * 4 for _ in range(7)]
        _, session = table(species=3, method=0, inventory=grid)
        self.assertTrue(session.UseA0Model)
        self.assertTrue(R.A0_SEARCH[3][0] / 10 < session.A0Parameter < 1)
        # One row: the site-index model from that row's height and age.
        grid = [rows[1]] + [[""] * 4 for _ in range(9)]
        _, session = table(species=3, method=0, inventory=grid)
        self.assertFalse(session.UseA0Model)
        self.assertEqual((float(session.StandHdom), session.StandAge), (15.5, 33))


class SettingsFileTest(unittest.TestCase):
    def test_lenient_numbers(self):
        _, session = table(mode_start="0,85", mode_end="  1.05", preset=1, measure=1,
                           intensity_start="17,5", intensity_end="30")
        self.assertEqual((session.QuotientStart, session.QuotientEnd), (0.85, 1.05))
        self.assertEqual((session.TargetRSStart, session.TargetRSEnd), (17.5, 30.0))
        self.assertFalse(session.MeasureIsBasalArea)
        for key, line in (("site_class", 19), ("mode_end", 32)):
            with self.subTest(line=line):
                status, session = table(**{key: "      abc"})
                self.assertEqual(status, 1)
                self.assertIn("line %d" % line, R.message_line(session.messages[-1]))

    def test_damaged_lines(self):
        cases = [  # changes, line named in the message
            ({"species": 7}, 3), ({"interval_rule": 3}, 12), ({"height": -2}, 5),
            ({"thin_end": 20}, 24), ({"table_start": 15}, 25), ({"table_end": 251}, 26),
            ({"interval_years": 0}, 27), ({"interval_divisor": 201}, 28),
            ({"stand_height": "      1.2.3"}, 21), ({"intensity_start": "      abc"}, 29),
        ]
        for changes, line in cases:
            with self.subTest(changes=changes):
                status, session = table(**changes)
                self.assertEqual(status, 1)
                self.assertEqual(R.message_line(session.messages[-1]),
                                 "Invalid numeric input in line %d of the settings file: FILE.orven" % line)
        # A radio group may have no item: -1 is not damage.
        self.assertEqual(table(volume=-1, preset=-1, target_item=-1)[0], 0)

    def test_lists_saved_without_any_item(self):
        _, session = table(before_items=[0, 5], thinning_items=[], remaining_items=[1])
        rows = session.export_rows(False)
        self.assertEqual(rows[0], ["T", "G1", "???", "HD3"])
        self.assertEqual(rows[1], ["[Years]", "[m2/ha]", "", "[m]"])
        self.assertTrue(all(row[2] == "" for row in rows[2:]))

    def test_typed_value_lines(self):
        self.assertEqual(R.e15(12.3456789), " 1.234568E+0001")
        self.assertEqual(R.e15(-0.0042), "-4.200000E-0003")
        _, session = table(typed=[(R.G2, 11, 12.3456789), (R.G2, 0, 5.0), (R.G2, 251, 5.0),
                                  (R.V1, 1, 100.0), (R.F3, 11, 0.5), (46, 11, 3.0)])
        self.assertEqual(float(session.StandTable[R.G2][10]), 12.34568)
        self.assertEqual(sum(row.count(True) for row in session.UserFixed), 1)

    def test_constraints(self):
        cases = [  # cells of rows 1..4, expected bounds, message
            ([["12", ""], ["", "80"], ["5", "30"], ["11", "20"]],
             {"ThinGMin": 12, "ThinVMax": 80, "ThinPctMin": 5, "RemRSMin": 11, "RemRSMax": 20}, None),
            ([["", ""], ["30", "30"], ["", ""], ["", ""]], {"ThinVMin": 30, "ThinVMax": 30},
             "One or more of the maximum values are not truely larger than the corresponding minimum values!"),
            ([["", ""], ["10", "x"], ["5", ""], ["", ""]], {"ThinVMin": 10, "ThinPctMin": -10000},
             "Invalid character(s): String is not a valid number!"),
        ]
        for cells, bounds, message in cases:
            with self.subTest(cells=cells):
                _, session = table(constraints=cells)
                for name, value in bounds.items():
                    self.assertEqual(getattr(session, name), value, name)
                self.assertEqual([R.message_line(m) for m in session.messages], [message] if message else [])

    def test_export_text(self):
        _, session = table(before_items=[0, 5, 7], thinning_items=[8], remaining_items=[9, 27])
        text = session.export_text(";")
        lines = text.split("\r\n")
        self.assertFalse(text.endswith("\r\n"))
        self.assertEqual(lines[0], "T;G1;F1;RS2;dHD/dt;dVtot")
        self.assertEqual(lines[1], "[Years];[m2/ha];;[%];[m/yr];[m3/ha]")
        self.assertEqual(len(lines), 2 + len(session.row_years()))
        self.assertEqual(lines[2].split(";")[0], "20")
        _, session = table(english=False, before_items=[0, 8], thinning_items=[8], remaining_items=[16])
        danish = session.export_text("\t").split("\r\n")
        self.assertEqual(danish[:2], ["T\tRTA1\tRTA2\tdRT/dt", "[År]\t[%]\t[%]\t[%/år]"])
        full = session.export_rows(True)[2]
        self.assertEqual(float(full[1]), float(session.StandTable[R.RTA1][0]))


class LastBitTest(unittest.TestCase):
    """Outcomes that the last bit of a value decides, which a comparison
    with another implementation must recognise."""

    def test_a_pass_that_sets_the_removed_share_to_its_maximum(self):
        # Mode 2 sets G2 to exactly ThinPctMax per cent of G1; the next test
        # of that share against ThinPctMax is a tie.
        regime = dict(preset=1, measure=1, intensity_start="20.0", intensity_end="32.6",
                      thin_start=31, thin_end=61, table_start=33, table_end=98,
                      interval_divisor=16, volume=3)
        limits = [["", ""], ["32", "80"], ["", "16"], ["", ""]]
        _, float_ties = table(constraints=limits, **regime)
        _, exact_ties = R.compute(C.settings_text(dict(C.default_settings(), constraints=limits, **regime)),
                                  english=True, exact_ties=True)
        self.assertGreater(float_ties.ties, 0)
        self.assertNotEqual(column(float_ties, R.G2), column(exact_ties, R.G2))
        _, no_share_limit = table(constraints=[["", ""], ["32", "80"], ["", ""], ["", ""]], **regime)
        self.assertEqual(no_share_limit.ties, 0)

    def test_a_search_stopped_by_its_iteration_limit(self):
        # 50 trees of 0.8 m3 each cannot come out of a stand of 9 cm trees.
        _, session = table(typed=[(R.N2, 11, 50.0), (R.V2, 11, 40.0)])
        self.assertEqual(float(session.StandTable[46][10]), 201.0)
        self.assertEqual(session.unsettled, 10)
        _, session = table(typed=[(R.N2, 11, 300.0)])
        self.assertIsNone(session.unsettled)


if __name__ == "__main__":
    unittest.main()
