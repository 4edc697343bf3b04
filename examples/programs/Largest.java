import java.util.Scanner;

public class Largest {
    public static void main(String[] args) {
        Scanner scanner = new Scanner(System.in);
        boolean seen = false;
        double largest = 0;
        while (scanner.hasNextDouble()) {
            double next = scanner.nextDouble();
            if (!seen || next > largest) {
                largest = next;
                seen = true;
            }
        }
        System.out.println(seen ? "largest " + largest : "no numbers");
    }
}
